/*
 * Turns a BMFont XML tree into plain records and answers glyph and kerning lookups on them. Load
 * checks the root's name, then reads each block through small readers that share the number rules
 * of ReadInt and ReadInts. A missing block is a null pugixml node without attributes or children,
 * so it yields zeros and empty lists with no special case. The constructor indexes the glyphs by
 * id at once, while the kerning table waits for the first GetKerning.
 */
#include "engine/content/bitmap_font_file.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/content/content_format.hpp"
#include "engine/content/xml_attribute_reader.hpp"

namespace engine {
namespace {

namespace font = format::font;

/// An absent attribute is 0.
int ReadInt(pugi::xml_node element, const char* name) {
    int value = 0;
    // A failed read counts as an error only when the attribute is there: size="abc" reaches
    // FailOn, while a missing size leaves value at 0.
    if (!XmlAttributeReader::TryReadInt(element, name, value) && element.attribute(name)) {
        XmlAttributeReader::FailOn(element, name, "a whole number");
    }
    return value;
}

/// At least `count` numbers, all 0 for an absent attribute.
std::vector<int> ReadInts(pugi::xml_node element, const char* name, int count) {
    if (!element.attribute(name)) return std::vector<int>(count);
    std::vector<int> values;
    // The count is a minimum, because ReadInfo indexes padding up to [3] and spacing up to [1].
    // Further numbers stay in the list unread.
    if (XmlAttributeReader::ReadIntList(element, name, values) < count) {
        XmlAttributeReader::FailOn(element, name, fmt::format("a list of {} numbers", count));
    }
    return values;
}

FontInfo ReadInfo(pugi::xml_node info) {
    const std::vector<int> padding = ReadInts(info, font::kPadding, 4);
    const std::vector<int> spacing = ReadInts(info, font::kSpacing, 2);
    return {
        .face = info.attribute(font::kFace).value(),
        .size = ReadInt(info, font::kSize),
        .bold = ReadInt(info, font::kBold),
        .italic = ReadInt(info, font::kItalic),
        .charSet = info.attribute(font::kCharSet).value(),
        .unicode = ReadInt(info, font::kUnicode),
        .stretchHeight = ReadInt(info, font::kStretchHeight),
        .smooth = ReadInt(info, font::kSmooth),
        .superSampling = ReadInt(info, font::kSuperSampling),
        .padding = {padding[0], padding[1], padding[2], padding[3]},
        .spacing = {spacing[0], spacing[1]},
        .outline = ReadInt(info, font::kOutline),
    };
}

FontCommon ReadCommon(pugi::xml_node common) {
    return {
        .lineHeight = ReadInt(common, font::kLineHeight),
        .base = ReadInt(common, font::kBase),
        .scaleW = ReadInt(common, font::kScaleW),
        .scaleH = ReadInt(common, font::kScaleH),
        .pages = ReadInt(common, font::kPages),
        .packed = ReadInt(common, font::kPacked),
        .alphaChannel = ReadInt(common, font::kAlphaChannel),
        .redChannel = ReadInt(common, font::kRedChannel),
        .greenChannel = ReadInt(common, font::kGreenChannel),
        .blueChannel = ReadInt(common, font::kBlueChannel),
    };
}

FontPage ReadPage(pugi::xml_node page) {
    // For an absent attribute pugixml's value() is an empty string, not null, so file can be built
    // from it directly.
    return {.id = ReadInt(page, font::kId), .file = page.attribute(font::kFile).value()};
}

FontChar ReadChar(pugi::xml_node glyph) {
    return {
        .id = ReadInt(glyph, font::kId),
        .x = ReadInt(glyph, font::kX),
        .y = ReadInt(glyph, font::kY),
        .width = ReadInt(glyph, font::kWidth),
        .height = ReadInt(glyph, font::kHeight),
        .xOffset = ReadInt(glyph, font::kXOffset),
        .yOffset = ReadInt(glyph, font::kYOffset),
        .xAdvance = ReadInt(glyph, font::kXAdvance),
        .page = ReadInt(glyph, font::kPage),
        .channel = ReadInt(glyph, font::kChannel),
    };
}

FontKerning ReadKerning(pugi::xml_node pair) {
    return {.first = ReadInt(pair, font::kFirst),
            .second = ReadInt(pair, font::kSecond),
            .amount = ReadInt(pair, font::kAmount)};
}

template <class Record>
std::vector<Record> ReadList(pugi::xml_node list, const char* entryName, Record (*read)(pugi::xml_node)) {
    std::vector<Record> records;
    // Entries keep their document order, which the constructor relies on to let the later of two
    // equal ids win.
    for (const pugi::xml_node entry : list.children(entryName)) records.push_back(read(entry));
    return records;
}

std::uint32_t PairKey(int first, int second) {
    // The first id goes into the upper 16 bits and the second into the lower: 65 and 86 give 65 *
    // 65536 + 86 = 4259926. Pairs have distinct keys as long as both ids lie within 0 to 65535.
    return (static_cast<std::uint32_t>(first) << 16) + static_cast<std::uint32_t>(second);
}

}  // namespace

BitmapFontFile::BitmapFontFile(FontInfo info, FontCommon common, std::vector<FontPage> pages,
                               std::vector<FontChar> chars, std::vector<FontKerning> kernings)
    : info_(std::move(info)),
      common_(common),
      pages_(std::move(pages)),
      chars_(std::move(chars)),
      kernings_(std::move(kernings)) {
    charIndices_.reserve(chars_.size());
    // Positions are stored rather than pointers, so the index still fits after the object and its
    // vector are copied. Assigning through [] replaces the entry of an earlier glyph with the same
    // id.
    for (std::size_t i = 0; i < chars_.size(); ++i) charIndices_[static_cast<char32_t>(chars_[i].id)] = i;
}

BitmapFontFile BitmapFontFile::Load(pugi::xml_node root) {
    // A null node has an empty name and is refused here too, so only the blocks below the root may
    // be missing.
    if (std::string_view(root.name()) != font::kRoot) {
        throw std::invalid_argument(
            fmt::format("the root element is <{}>, not <{}>", root.name(), font::kRoot));
    }
    return {ReadInfo(root.child(font::kInfo)), ReadCommon(root.child(font::kCommon)),
            ReadList(root.child(font::kPages), font::kPage, ReadPage),
            ReadList(root.child(font::kChars), font::kChar, ReadChar),
            ReadList(root.child(font::kKernings), font::kKerning, ReadKerning)};
}

const FontChar* BitmapFontFile::FindChar(char32_t character) const {
    const auto found = charIndices_.find(character);
    // The pointer leads into chars_, so it must not outlive this object.
    return found == charIndices_.end() ? nullptr : &chars_[found->second];
}

int BitmapFontFile::GetKerning(const FontChar& first, const FontChar& second) const {
    // This const method writes to the table on its first use, so threads that share a font must
    // not make that first call together. A font without kernings leaves the table empty and passes
    // this test each time, but the loop then has nothing to do.
    if (kerningTable_.empty()) {
        for (const FontKerning& pair : kernings_)
            kerningTable_[PairKey(pair.first, pair.second)] = pair.amount;
    }
    const auto found = kerningTable_.find(PairKey(first.id, second.id));
    return found == kerningTable_.end() ? 0 : found->second;
}

}  // namespace engine
