/*
 * Bakes a font into a page of glyphs and an XML description, and sets sample text from such baked
 * files. BakeFont measures all the characters, packs their ink boxes and only then paints, because
 * the size of the page and the places on it depend on all the boxes. Glyphs and slots are parallel
 * lists: index i means the same character in both, and painting and description read the same
 * slot. SetSpecimen shares no state with the baking and reads the files back from disk, so it
 * shows what was really written.
 */
#include "bake/kinds/text/bitmap_font.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "bake/core/atlas.hpp"
#include "bake/core/packing.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/xml_source.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

namespace font = engine::format::font;

/// The height of a capital as a share of the size. Capitals are centred in the line, so that captions sit
/// level.
constexpr double kCapitalHeight = 0.76;
/// Clear units around a glyph's ink, at least one texel: a glyph drawn at any place or scale then samples
/// nothing of its neighbours on the page, which can touch it with no gap.
constexpr double kMargin = 0.5;
constexpr int kAllChannels = 15;

struct Glyph {
    char32_t character;
    // Points into the vector of faces in BakeFont, which must neither grow nor go away while
    // glyphs are in use.
    const Typeface* face;
    double weight;
    int advance;
    /// Advances are whole units; this centres the outline in the rounded one.
    double shift;
    /// From the pen position on the baseline.
    Box ink{};
};

/// Kerning every pair of a large set would take long and matter little.
bool IsWorthKerning(char32_t c) {
    // Lets through ASCII letters and punctuation but no digits, and the Cyrillic letters from А to
    // я. Ё and ё lie outside that range, as accented Latin letters do, and go without kerning.
    return (c > U' ' && c <= U'z' && !(c >= U'0' && c <= U'9')) || (c >= U'А' && c <= U'я');
}

// Works out the whole-unit advance and ink box of a character from the first face that has it. The
// scratch canvas only holds the path while it is measured; nothing is drawn on it.
Glyph Measure(char32_t character, const FontRecipe& recipe, const std::vector<Typeface>& faces,
              cairo_t* scratch) {
    const auto face =
        std::ranges::find_if(faces, [&](const Typeface& candidate) { return candidate.Has(character); });
    if (face == faces.end() || character > 0xFFFF) {
        throw std::runtime_error(
            fmt::format("no face has the character U+{:04X}", static_cast<unsigned>(character)));
    }
    // `faces` was built from `recipe.faces` in the same order, so the position of the face also
    // finds its share of the weight.
    const double weight = recipe.weight * recipe.faces[static_cast<std::size_t>(face - faces.begin())].weight;
    const double natural = face->GetAdvance(character);
    // The advance grows by half the pen's width. A natural 9.3 with a weight of 1 makes 9.8,
    // rounded to 10, and the shift is then (10 - 9.3) / 2 = 0.35.
    const int advance = static_cast<int>(std::lround(natural + weight / 2));
    Glyph glyph{character, &*face, weight, advance, (advance - natural) / 2};

    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_new_path(scratch);
    face->Trace(scratch, character);
    cairo_path_extents(scratch, &left, &top, &right, &bottom);
    // The pen runs along the middle of the outline, so half its width lies outside.
    const double reach = weight / 2 + kMargin;
    // Near edges round down and far edges up, so rounding can only widen the box. With left 0.6,
    // shift 0.35 and reach 1, x is floor(-0.05) = -1. An empty path has zero extents and still
    // gets a small box from the reach.
    glyph.ink.x = static_cast<int>(std::floor(left + glyph.shift - reach));
    glyph.ink.y = static_cast<int>(std::floor(top - reach));
    glyph.ink.width = static_cast<int>(std::ceil(right + glyph.shift + reach)) - glyph.ink.x;
    glyph.ink.height = static_cast<int>(std::ceil(bottom + reach)) - glyph.ink.y;
    return glyph;
}

void Paint(cairo_t* page, const Glyph& glyph, const Box& slot) {
    cairo_save(page);
    // Puts the corner of the ink box on the corner of the slot. With ink.x at -1 and slot.x at 20
    // the pen stands at 21, plus the same shift that Measure counted into the box.
    cairo_translate(page, slot.x - glyph.ink.x + glyph.shift, slot.y - glyph.ink.y);
    glyph.face->Trace(page, glyph.character);
    cairo_set_source_rgb(page, 1, 1, 1);
    // The path has to survive the fill because the stroke follows the same outline. The stroke
    // then clears it, so the next glyph starts with an empty path.
    cairo_fill_preserve(page);
    cairo_set_line_join(page, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(page, glyph.weight);
    cairo_stroke(page);
    cairo_restore(page);
}

pugi::xml_node Append(pugi::xml_node parent, const char* name,
                      std::initializer_list<std::pair<const char*, int>> numbers) {
    pugi::xml_node node = parent.append_child(name);
    for (const auto& [attribute, number] : numbers) node.append_attribute(attribute) = number;
    return node;
}

void DescribeFont(pugi::xml_node root, const FontRecipe& recipe, int baseline, const Box& page) {
    pugi::xml_node info =
        Append(root, font::kInfo, {{font::kSize, recipe.size}, {font::kUnicode, 1}, {font::kSmooth, 1}});
    info.append_attribute(font::kFace) = recipe.name.c_str();
    info.append_attribute(font::kPadding) = "0,0,0,0";
    info.append_attribute(font::kSpacing) = "0,0";
    Append(root, font::kCommon,
           {{font::kLineHeight, recipe.lineHeight},
            {font::kBase, baseline},
            {font::kScaleW, page.width},
            {font::kScaleH, page.height},
            {font::kPages, 1}});
    Append(root.append_child(font::kPages), font::kPage, {{font::kId, 0}}).append_attribute(font::kFile) =
        (recipe.name + engine::format::kImageSuffix).c_str();
}

void DescribeGlyph(pugi::xml_node list, const Glyph& glyph, const Box& slot, int baseline) {
    Append(list, font::kChar,
           {{font::kId, static_cast<int>(glyph.character)},
            {font::kX, slot.x},
            {font::kY, slot.y},
            {font::kWidth, glyph.ink.width},
            {font::kHeight, glyph.ink.height},
            {font::kXOffset, glyph.ink.x},
            {font::kYOffset, baseline + glyph.ink.y},
            {font::kXAdvance, glyph.advance},
            {font::kPage, 0},
            {font::kChannel, kAllChannels}});
}

// Takes the list by value because it strikes out glyphs, while the caller's list must stay in step
// with its slots.
void DescribeKerning(pugi::xml_node list, std::vector<Glyph> glyphs) {
    std::erase_if(glyphs, [](const Glyph& glyph) { return !IsWorthKerning(glyph.character); });
    for (const Glyph& first : glyphs) {
        for (const Glyph& second : glyphs) {
            // Kerning is looked up within a single face, so a pair from two faces has none.
            if (first.face != second.face) continue;
            // Towards zero: the letters are bolder than their designer spaced them for.
            const int amount = static_cast<int>(first.face->GetKerning(first.character, second.character));
            // Amounts below one unit end here: -0.7 was cut to 0, while -1.8 became -1.
            if (amount == 0) continue;
            Append(list, font::kKerning,
                   {{font::kFirst, static_cast<int>(first.character)},
                    {font::kSecond, static_cast<int>(second.character)},
                    {font::kAmount, amount}});
        }
    }
}

}  // namespace

void BakeFont(const FontRecipe& recipe, const std::filesystem::path& folder) {
    std::vector<Typeface> faces;
    faces.reserve(recipe.faces.size());
    for (const FontRecipe::Face& face : recipe.faces) faces.emplace_back(face.file, recipe.size);

    const Canvas scratch(Image(1, 1));
    std::vector<Glyph> glyphs;
    std::vector<Box> slots;
    for (const char32_t character : recipe.characters) {
        // This reference holds only until the next glyph is added, as the vector may then move. It
        // is used for the slot at once and not kept.
        const Glyph& glyph = glyphs.emplace_back(Measure(character, recipe, faces, scratch));
        slots.push_back({0, 0, glyph.ink.width, glyph.ink.height});
    }
    constexpr int kDensity = static_cast<int>(kDefaultDensity);
    // Packing works in units, so the limit in texels is divided by the density here and the page
    // multiplied by it below. The slots must keep their order, since they are matched to glyphs by
    // index.
    const Box size = Pack(slots, kLongestTextureSide / kDensity);
    const Image page(size.width * kDensity, size.height * kDensity, kDensity);
    const Canvas canvas(page);
    // Leaves about equal room above and below a capital. For a line height of 40 and a size of 30,
    // (40 + 22.8) / 2 - 0.5 = 30.9 puts the baseline at 31: 8.2 units above the capital and 9
    // below.
    const int baseline =
        static_cast<int>(std::lround((recipe.lineHeight + recipe.size * kCapitalHeight) / 2 - 0.5));

    pugi::xml_document document;
    pugi::xml_node root = document.append_child(font::kRoot);
    DescribeFont(root, recipe, baseline, size);
    const pugi::xml_node list = root.append_child(font::kChars);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        Paint(canvas, glyphs[i], slots[i]);
        DescribeGlyph(list, glyphs[i], slots[i], baseline);
    }
    DescribeKerning(root.append_child(font::kKernings), glyphs);

    WritePng(page, folder / (recipe.name + engine::format::kImageSuffix));
    WriteOutput(folder / (recipe.name + font::kSuffix), ToText(document));
}

Image SetSpecimen(const std::filesystem::path& definition, std::u32string_view text, int width) {
    const XmlSource source(definition);
    const pugi::xml_node root = source.GetRoot();
    const Image page = ReadPng(definition.parent_path() /
                               root.child(font::kPages).first_child().attribute(font::kFile).value());
    const int lineHeight = root.child(font::kCommon).attribute(font::kLineHeight).as_int();
    const auto read = [](pugi::xml_node node, const char* name) { return node.attribute(name).as_int(); };
    std::map<int, pugi::xml_node> glyphs;
    for (const pugi::xml_node glyph : root.child(font::kChars)) glyphs[read(glyph, font::kId)] = glyph;

    std::vector<std::pair<pugi::xml_node, Box>> placed;
    int x = 0;
    int y = 0;
    for (const char32_t character : text) {
        // A character that the font lacks yields an empty node, whose numbers all read as 0: it
        // takes no room and draws nothing. A line break without a glyph passes through the rest of
        // the loop in the same way.
        const pugi::xml_node glyph = glyphs[static_cast<int>(character)];
        // Lines break before whichever character would not fit, not between words. With a width of
        // 100, a pen at 95 and an advance of 6, the character moves to the next line.
        if (character == U'\n' || x + read(glyph, font::kXAdvance) > width) {
            x = 0;
            y += lineHeight;
        }
        placed.push_back({glyph,
                          {x + read(glyph, font::kXOffset), y + read(glyph, font::kYOffset),
                           read(glyph, font::kWidth), read(glyph, font::kHeight)}});
        x += read(glyph, font::kXAdvance);
    }

    const int density = static_cast<int>(page.GetDensity());
    // `y` is the top of the last line, so one more line height is needed to hold it.
    Image specimen(width * density, (y + lineHeight) * density, density);
    const Canvas canvas(specimen);
    for (const auto& [glyph, box] : placed) {
        // A new clip only narrows the one before, so it is lifted for each glyph. The whole page
        // is then drawn with the glyph's slot over the box, and the clip hides its neighbours: a
        // slot at x 20 and a box at 100 put the page at 80.
        cairo_reset_clip(canvas);
        cairo_rectangle(canvas, box.x, box.y, box.width, box.height);
        cairo_clip(canvas);
        canvas.Draw(page, box.x - read(glyph, font::kX), box.y - read(glyph, font::kY));
    }
    return specimen;
}

}  // namespace bake
