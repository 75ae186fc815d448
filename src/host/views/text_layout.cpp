/*
 * Shapes a text with Pango on one shared context and measures the result. The constructor cleans
 * the text and sets the font; `GetSize` then reads the size back in floating-point units.
 */
#include "host/views/text_layout.hpp"

#include <pango/pangocairo.h>

#include "base/utf8.hpp"
#include "host/views/canvas.hpp"

namespace host {
namespace {

/// Made on first use, because loading the font list is slow, and kept for good.
PangoContext* GetContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting would snap glyphs and their advances to whole pixels, and a text measured at one
        // scale would then no longer fit when drawn at another.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, float size, bool bold)
    : layout_(pango_layout_new(GetContext()), g_object_unref) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, kFontFamily);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size bypasses the resolution: 18 becomes 18 * 1024 Pango units, not 18 points.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(Get(), font);
    pango_font_description_free(font);
    // Pango copies the text, so the temporary string may go when the statement ends.
    pango_layout_set_text(Get(), SanitizeUtf8(text).c_str(), -1);
}

Vector2 TextLayout::GetSize() const {
    int width = 0;
    int height = 0;
    pango_layout_get_size(Get(), &width, &height);
    return {pango_units_to_double(width), pango_units_to_double(height)};
}

}  // namespace host
