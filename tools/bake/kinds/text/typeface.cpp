/*
 * Finds installed fonts through fontconfig, then measures and draws single characters with
 * HarfBuzz. FontFile::Find turns a pattern into a path and a face index, which the Typeface
 * constructor loads into font_. The font keeps its default scale, so HarfBuzz answers in the
 * font's own units, and unitsPerFontUnit_ turns them into the caller's size. Trace feeds an
 * outline through the small callbacks below into a cairo path.
 */
#include "bake/kinds/text/typeface.hpp"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace bake {
namespace {

using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;

// An empty result stands for a null pattern as well as a missing property, so Find needs one test
// for both. The text belongs to the pattern and is copied before the pattern goes.
std::string GetText(const Pattern& pattern, const char* property) {
    FcChar8* text = nullptr;
    if (!pattern || FcPatternGetString(pattern.get(), property, 0, &text) != FcResultMatch) return "";
    return reinterpret_cast<const char*>(text);
}

// The context here and in the next three callbacks is the cairo_t that Trace hands to
// hb_font_get_glyph_shape.
void MoveTo(hb_draw_funcs_t*, void* context, hb_draw_state_t*, float x, float y, void*) {
    cairo_move_to(static_cast<cairo_t*>(context), x, y);
}

void LineTo(hb_draw_funcs_t*, void* context, hb_draw_state_t*, float x, float y, void*) {
    cairo_line_to(static_cast<cairo_t*>(context), x, y);
}

void CurveTo(hb_draw_funcs_t*, void* context, hb_draw_state_t*, float x1, float y1, float x2, float y2,
             float x, float y, void*) {
    cairo_curve_to(static_cast<cairo_t*>(context), x1, y1, x2, y2, x, y);
}

void ClosePath(hb_draw_funcs_t*, void* context, hb_draw_state_t*, void*) {
    cairo_close_path(static_cast<cairo_t*>(context));
}

}  // namespace

FontFile FontFile::Find(const std::string& pattern) {
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())), FcPatternDestroy);
    const std::string family = GetText(wanted, FC_FAMILY);
    if (family.empty()) throw std::runtime_error(fmt::format("'{}' names no font family", pattern));
    // The substitutions may add other families to the pattern, so the wanted family is read before
    // them. FcFontMatch expects both to have run.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern found(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    // Fontconfig always answers with something; a stand-in would change the game's look unnoticed.
    if (GetText(found, FC_FAMILY) != family) {
        throw std::runtime_error(
            fmt::format("the font '{}' is not installed; scripts/setup installs it", family));
    }
    FontFile file{GetText(found, FC_FILE)};
    // Collections hold several faces in one file; the index stays 0 when the pattern has none.
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &file.index);
    return file;
}

Typeface::Typeface(const FontFile& file, double size) {
    const std::shared_ptr<hb_blob_t> bytes(hb_blob_create_from_file(file.path.c_str()), hb_blob_destroy);
    const std::shared_ptr<hb_face_t> face(hb_face_create(bytes.get(), static_cast<unsigned>(file.index)),
                                          hb_face_destroy);
    // A file that cannot be read gives an empty blob and a face without glyphs, so this catches
    // missing files too.
    if (hb_face_get_glyph_count(face.get()) == 0) throw std::runtime_error(file.path + " is not a font");
    // The font holds its own reference to the face, and the face to the bytes, so the local owners
    // may let go at the end.
    font_.reset(hb_font_create(face.get()), hb_font_destroy);
    // At size 20 with 1000 units per em the factor is 0.02, and an advance of 600 becomes 12.
    unitsPerFontUnit_ = size / hb_face_get_upem(face.get());
}

bool Typeface::Has(char32_t character) const {
    return FindGlyph(character) != 0;
}

double Typeface::GetAdvance(char32_t character) const {
    return hb_font_get_glyph_h_advance(font_.get(), FindGlyph(character)) * unitsPerFontUnit_;
}

// Shapes the pair and compares the first glyph's advance with its advance alone: 11 in the pair
// against 12 alone gives -1.
double Typeface::GetKerning(char32_t first, char32_t second) const {
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    const std::uint32_t pair[] = {first, second};
    hb_buffer_add_utf32(buffer.get(), pair, 2, 0, 2);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font_.get(), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    if (count != 2) return 0;  // a ligature, which a bitmap font cannot show
    return positions[0].x_advance * unitsPerFontUnit_ - GetAdvance(first);
}

void Typeface::Trace(cairo_t* context, char32_t character) const {
    const std::shared_ptr<hb_draw_funcs_t> pen(hb_draw_funcs_create(), hb_draw_funcs_destroy);
    hb_draw_funcs_set_move_to_func(pen.get(), MoveTo, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(pen.get(), LineTo, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(pen.get(), CurveTo, nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(pen.get(), ClosePath, nullptr, nullptr);
    cairo_save(context);
    // Fonts count y upwards and cairo downwards, hence the minus: at 0.02 the point (500, 700)
    // lands on (10, -14). Restoring resets the scale but keeps the path.
    cairo_scale(context, unitsPerFontUnit_, -unitsPerFontUnit_);
    hb_font_get_glyph_shape(font_.get(), FindGlyph(character), pen.get(), context);
    cairo_restore(context);
}

// Glyph 0 is the font's mark for a missing character, so Has compares with it, and GetAdvance and
// Trace fall back to that glyph.
hb_codepoint_t Typeface::FindGlyph(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_.get(), character, &glyph) ? glyph : 0;
}

}  // namespace bake
