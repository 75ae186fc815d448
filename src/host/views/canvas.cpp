#include "host/views/canvas.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_breaking.hpp"
#include "base/utf8.hpp"
#include "host/views/text_layout.hpp"

namespace host {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// The game's fonts are a little bolder than the face's boldest weight.
constexpr double kEmboldening = 0.03;   // of the size
constexpr double kOutlineWidth = 0.16;  // of the size
/// Points a line may take beyond the measured width of its words.
constexpr float kWrapSlack = 1;

struct Straight {
    explicit Straight(Color color) {
        const double scale = color.a == 0 ? 0 : 1.0 / color.a;
        red = color.r * scale;
        green = color.g * scale;
        blue = color.b * scale;
        alpha = color.a / 255.0;
    }

    double red, green, blue, alpha;
};

void SetColor(cairo_t* context, Color color) {
    const Straight c(color);
    cairo_set_source_rgba(context, c.red, c.green, c.blue, c.alpha);
}

void AddRoundedBox(cairo_t* context, const Box& box, float cornerRadius) {
    constexpr double kQuarter = std::numbers::pi / 2;
    const double radius = std::max(0.0f, std::min({cornerRadius, box.width / 2, box.height / 2}));
    cairo_new_sub_path(context);
    cairo_arc(context, box.GetRight() - radius, box.y + radius, radius, -kQuarter, 0);
    cairo_arc(context, box.GetRight() - radius, box.GetBottom() - radius, radius, 0, kQuarter);
    cairo_arc(context, box.x + radius, box.GetBottom() - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(context, box.x + radius, box.y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(context);
}

std::uint32_t* GetRow(cairo_surface_t* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            y * cairo_image_surface_get_stride(surface));
}

Surface ToSurface(const Image& image) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height),
                    cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* row = GetRow(surface.get(), y);
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.At(x, y);
            row[x] = std::uint32_t{c.a} << 24 | c.r << 16 | c.g << 8 | c.b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

/// Fills `to` with the pixels `from` of the surface.
void DrawPart(cairo_t* context, const Surface& surface, const Box& from, const Box& to, float cornerRadius) {
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
    cairo_save(context);
    AddRoundedBox(context, to, cornerRadius);
    cairo_translate(context, to.x, to.y);
    cairo_scale(context, to.width / from.width, to.height / from.height);
    cairo_set_source_surface(context, surface.get(), -from.x, -from.y);
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    // Smoothed edges would leave seams between the parts of a stretched image.
    if (cornerRadius == 0) cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    cairo_fill(context);
    cairo_restore(context);
}

/// Keeps Pango from ending a line where the game's own texts may not: Pango would also break Korean between
/// syllables, and after hyphens and slashes.
void KeepToTheGamesBreaks(const TextLayout& layout) {
    int count = 0;
    const PangoLogAttr* breaks = pango_layout_get_log_attrs_readonly(layout.Get(), &count);
    const std::string_view text = pango_layout_get_text(layout.Get());
    std::vector<std::size_t> starts;  // of each character, in bytes, and the end
    std::u32string characters;
    for (std::string_view rest = text; !rest.empty();) {
        starts.push_back(text.size() - rest.size());
        characters.push_back(TakeCodePoint(rest));
    }
    starts.push_back(text.size());

    PangoAttrList* list = pango_attr_list_new();
    for (std::size_t i = 1; i < characters.size() && i < static_cast<std::size_t>(count); ++i) {
        if (!breaks[i].is_line_break || breaks[i].is_mandatory_break || characters[i - 1] == U' ') continue;
        if (CanBreakBetween(characters[i - 1], characters[i])) continue;
        // Pango keeps the inside of the stretch together: here, the gap between its two characters.
        PangoAttribute* together = pango_attr_allow_breaks_new(FALSE);
        together->start_index = static_cast<guint>(starts[i - 1]);
        together->end_index = static_cast<guint>(starts[i + 1]);
        pango_attr_list_insert(list, together);
    }
    pango_layout_set_attributes(layout.Get(), list);
    pango_attr_list_unref(list);
}

TextLayout LayOut(std::string_view text, const TextStyle& style, float width) {
    float size = style.size;
    TextLayout layout(text, size, true);
    if (width <= 0) return layout;
    if (style.shrinkToFit && layout.GetSize().x > width) {
        size *= (width - 1) / layout.GetSize().x;
        layout = TextLayout(text, size, true);
    }
    constexpr PangoAlignment kAlignments[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(layout.Get(), kAlignments[static_cast<int>(style.align)]);
    pango_layout_set_width(layout.Get(), pango_units_from_double(width));
    pango_layout_set_wrap(layout.Get(), PANGO_WRAP_WORD_CHAR);
    if (!style.shrinkToFit) pango_layout_set_line_spacing(layout.Get(), 1.2f);
    KeepToTheGamesBreaks(layout);
    if (pango_layout_get_line_count(layout.Get()) < 2) return layout;

    // The lines are shared out evenly, as the game's own wrapped texts are.
    const float longestWord =
        std::ceil(TextLayout(OneWordPerLine(text), size, true).GetSize().x) + kWrapSlack;
    const auto heightAt = [&layout](float narrower) {
        pango_layout_set_width(layout.Get(), pango_units_from_double(narrower));
        return layout.GetSize().y;
    };
    const float height = layout.GetSize().y;
    heightAt(BalanceLines(heightAt, width, height, longestWord));
    return layout;
}

Vector2 GetTextOrigin(const TextLayout& layout, const TextStyle& style, const Box& box) {
    // A text whose lines were shared out evenly is aligned in a narrower width than its box's.
    const int laidOutIn = pango_layout_get_width(layout.Get());
    const float spare = laidOutIn < 0 ? 0 : box.width - static_cast<float>(pango_units_to_double(laidOutIn));
    constexpr float kShares[] = {0, 0.5f, 1};
    return {box.x + spare * kShares[static_cast<int>(style.align)],
            style.centreVertically ? box.y + (box.height - layout.GetSize().y) / 2 : box.y};
}

void Underline(const TextLayout& layout, const std::vector<TextSpan>& spans) {
    PangoAttrList* kept = pango_layout_get_attributes(layout.Get());
    PangoAttrList* list = kept ? pango_attr_list_copy(kept) : pango_attr_list_new();
    for (const TextSpan& span : spans) {
        constexpr int kTo16Bits = 0x101;
        for (PangoAttribute* attribute :
             {pango_attr_underline_new(PANGO_UNDERLINE_SINGLE),
              pango_attr_foreground_new(span.color.r * kTo16Bits, span.color.g * kTo16Bits,
                                        span.color.b * kTo16Bits)}) {
            attribute->start_index = static_cast<guint>(span.begin);
            attribute->end_index = static_cast<guint>(span.end);
            pango_attr_list_insert(list, attribute);
        }
    }
    pango_layout_set_attributes(layout.Get(), list);
    pango_attr_list_unref(list);
}

}  // namespace

Vector2 MeasureText(std::string_view text, const TextStyle& style, float width) {
    return LayOut(text, style, width).GetSize();
}

Canvas::Canvas(Vector2 size, float pixelsPerPoint) {
    const auto toPixels = [&](float points) {
        return std::max(1, static_cast<int>(std::ceil(points * pixelsPerPoint)));
    };
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, toPixels(size.x), toPixels(size.y)),
                          cairo_surface_destroy);
    context_ = cairo_create(surface.get());
    cairo_scale(context_, pixelsPerPoint, pixelsPerPoint);
    cairo_set_line_cap(context_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(context_);
}

Canvas::Scope::Scope(Canvas& canvas, const Box& box, bool clip) : canvas_(canvas) {
    cairo_save(canvas.context_);
    cairo_translate(canvas.context_, box.x, box.y);
    if (!clip) return;
    cairo_rectangle(canvas.context_, 0, 0, box.width, box.height);
    cairo_clip(canvas.context_);
}

Canvas::Scope::~Scope() {
    cairo_restore(canvas_.context_);
}

void Canvas::Fill(const Box& box, Color color, float cornerRadius) {
    SetColor(context_, color);
    AddRoundedBox(context_, box, cornerRadius);
    cairo_fill(context_);
}

void Canvas::FillGradient(const Box& box, Color top, Color bottom, float cornerRadius) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.GetBottom());
    double offset = 0;
    for (const Straight& c : {Straight(top), Straight(bottom)})
        cairo_pattern_add_color_stop_rgba(gradient, offset++, c.red, c.green, c.blue, c.alpha);
    cairo_set_source(context_, gradient);
    cairo_pattern_destroy(gradient);
    AddRoundedBox(context_, box, cornerRadius);
    cairo_fill(context_);
}

void Canvas::Outline(const Box& box, Color color, float thickness, float cornerRadius) {
    SetColor(context_, color);
    cairo_set_line_width(context_, thickness);
    AddRoundedBox(context_, box, cornerRadius);
    cairo_stroke(context_);
}

void Canvas::Stroke(const std::vector<Vector2>& points, Color color, float thickness) {
    SetColor(context_, color);
    cairo_set_line_width(context_, thickness);
    for (const Vector2 point : points) cairo_line_to(context_, point.x, point.y);
    cairo_stroke(context_);
}

void Canvas::DrawImage(const Image& image, const Box& box, float cornerRadius) {
    DrawPart(context_, ToSurface(image),
             {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)}, box, cornerRadius);
}

void Canvas::DrawStretchedImage(const Image& image, const Box& box, const Insets& insets) {
    const Surface surface = ToSurface(image);
    const Vector2 size(image.width, image.height);
    const Vector2 leading(insets.left, insets.top);
    const Vector2 trailing(insets.right, insets.bottom);
    // A border may take at most half of the picture, and half of the box.
    const auto inPixels = [&](Vector2 border) {
        return Vector2::Min(border * image.density, size / 2 - Vector2(0.5f, 0.5f));
    };
    const auto inBox = [&](Vector2 border) { return Vector2::Min(border, box.GetSize() / 2); };
    const Vector2 from[] = {{}, inPixels(leading), size - inPixels(trailing), size};
    const Vector2 to[] = {{}, inBox(leading), box.GetSize() - inBox(trailing), box.GetSize()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Vector2* lines, Vector2 origin) {
                return Box{origin.x + lines[column].x, origin.y + lines[row].y,
                           lines[column + 1].x - lines[column].x, lines[row + 1].y - lines[row].y};
            };
            DrawPart(context_, surface, cell(from, {}), cell(to, box.GetOrigin()), 0);
        }
    }
}

void Canvas::DrawText(std::string_view text, const TextStyle& style, const Box& box,
                      const std::vector<TextSpan>& spans) {
    const TextLayout layout = LayOut(text, style, box.width);
    const Vector2 origin = GetTextOrigin(layout, style, box);
    const auto trace = [&](Color color, double width) {
        cairo_move_to(context_, origin.x, origin.y);
        pango_cairo_layout_path(context_, layout.Get());
        SetColor(context_, color);
        cairo_set_line_width(context_, width * style.size);
        cairo_stroke(context_);
    };
    if (style.outline) trace(*style.outline, kOutlineWidth);
    if (spans.empty()) trace(style.color, kEmboldening);

    Underline(layout, spans);
    SetColor(context_, style.color);
    cairo_move_to(context_, origin.x, origin.y);
    pango_cairo_show_layout(context_, layout.Get());
    cairo_new_path(context_);
}

Image Canvas::ToImage() const {
    cairo_surface_t* surface = cairo_get_target(context_);
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = GetRow(surface, y);
        for (int x = 0; x < image.width; ++x) {
            const auto channel = [pixel = row[x]](int shift) {
                return static_cast<int>(pixel >> shift & 0xff);
            };
            image.At(x, y) = Color(channel(16), channel(8), channel(0), channel(24));
        }
    }
    return image;
}

}  // namespace host
