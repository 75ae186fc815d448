#pragma once

#include <cstdint>
#include <string_view>

/// The spellings of the bundle's file formats, shared by the engine's loaders and the baker.
///
/// This header depends on nothing else of ours. Every file and folder name is lower case, and every folder is
/// relative to the content root.
namespace engine::format {

inline constexpr const char* kImageSuffix = ".png";
inline constexpr const char* kXmlSuffix = ".xml";

/// A texture atlas: `atlases/<atlas>.xml`, with its images beside it. Coordinates are whole units.
///
///     <atlas>
///       <image name="coin.png" texture="shared_0.png" x="2" y="2" width="30" height="30"
///              trimX="3" trimY="5" untrimmedWidth="40" untrimmedHeight="40"
///              opaqueX="4" opaqueY="4" opaqueWidth="22" opaqueHeight="20" clearCorner="8"/>
///     </atlas>
///
/// The opaque rectangle, from the region's top left, is opaque wherever it is sampled, filtering included.
/// So is each corner clear, as far as the line that cuts off that many units along both of its sides.
namespace atlas {
inline constexpr const char* kFolder = "atlases/";
inline constexpr const char* kRoot = "atlas";
inline constexpr const char* kEntry = "image";
inline constexpr const char* kName = "name";
inline constexpr const char* kTexture = "texture";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kTrimX = "trimX";
inline constexpr const char* kTrimY = "trimY";
inline constexpr const char* kUntrimmedWidth = "untrimmedWidth";
inline constexpr const char* kUntrimmedHeight = "untrimmedHeight";
inline constexpr const char* kOpaqueX = "opaqueX";
inline constexpr const char* kOpaqueY = "opaqueY";
inline constexpr const char* kOpaqueWidth = "opaqueWidth";
inline constexpr const char* kOpaqueHeight = "opaqueHeight";
inline constexpr const char* kClearCorner = "clearCorner";
}  // namespace atlas

/// A bitmap font in the BMFont XML format: `<folder><font>.fnt`, with its one page beside it. All numbers are
/// whole units.
namespace font {
inline constexpr const char* kDefaultFolder = "fonts/default/";
/// The same fonts again, with the glyphs of Chinese, Japanese and Korean.
inline constexpr const char* kAlternativeFolder = "fonts/cjk/";
inline constexpr const char* kSuffix = ".fnt";
/// The development overlays' fixed-width font: not a BMFont but one picture, without its suffix.
inline constexpr const char* kOverlay = "spritefonts/debug";

inline constexpr const char* kRoot = "font";

inline constexpr const char* kInfo = "info";
inline constexpr const char* kFace = "face";
inline constexpr const char* kSize = "size";
inline constexpr const char* kBold = "bold";
inline constexpr const char* kItalic = "italic";
inline constexpr const char* kCharSet = "charset";
inline constexpr const char* kUnicode = "unicode";
inline constexpr const char* kStretchHeight = "stretchH";
inline constexpr const char* kSmooth = "smooth";
inline constexpr const char* kSuperSampling = "aa";
inline constexpr const char* kPadding = "padding";
inline constexpr const char* kSpacing = "spacing";
inline constexpr const char* kOutline = "outline";

inline constexpr const char* kCommon = "common";
inline constexpr const char* kLineHeight = "lineHeight";
inline constexpr const char* kBase = "base";
inline constexpr const char* kScaleW = "scaleW";
inline constexpr const char* kScaleH = "scaleH";
inline constexpr const char* kPacked = "packed";
inline constexpr const char* kAlphaChannel = "alphaChnl";
inline constexpr const char* kRedChannel = "redChnl";
inline constexpr const char* kGreenChannel = "greenChnl";
inline constexpr const char* kBlueChannel = "blueChnl";

/// Both the list of pages and the common block's page count.
inline constexpr const char* kPages = "pages";
/// Both an entry of the list of pages and a character's page number.
inline constexpr const char* kPage = "page";
inline constexpr const char* kId = "id";
inline constexpr const char* kFile = "file";

inline constexpr const char* kChars = "chars";
inline constexpr const char* kChar = "char";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kXOffset = "xoffset";
inline constexpr const char* kYOffset = "yoffset";
inline constexpr const char* kXAdvance = "xadvance";
inline constexpr const char* kChannel = "chnl";

inline constexpr const char* kKernings = "kernings";
inline constexpr const char* kKerning = "kerning";
inline constexpr const char* kFirst = "first";
inline constexpr const char* kSecond = "second";
inline constexpr const char* kAmount = "amount";
}  // namespace font

/// A sound effect: `sounds/<name>.wav`.
namespace sound {
inline constexpr const char* kFolder = "sounds";
}  // namespace sound

/// The translations. Keys are the English texts.
///
///     {"languages": ["fr", "de"], "strings": {"Play": {"fr": "Jouer", "de": "Spielen"}}}
namespace strings {
inline constexpr const char* kPath = "text/strings.json";
inline constexpr const char* kLanguages = "languages";
inline constexpr const char* kStrings = "strings";

/// A language as the strings file and the font sets know it.
struct Language {
    const char* identifier;
    bool usesAlternativeFonts;
};

/// In the order of the language ids, which start at 1.
inline constexpr Language kAllLanguages[] = {
    {"en", false}, {"fr", false}, {"BR", false}, {"zh-Hans", true}, {"zh-Hant", true},
    {"de", false}, {"it", false}, {"nl", false}, {"pt", false},     {"ru", false},
    {"es", false}, {"ja", true},  {"MX", false}, {"ko", true},
};

/// The number under which the translations of a UTF-8 key are kept: it runs over the key's UTF-16 code units.
/// Two keys with one hash would share a translation, so the baker refuses them.
constexpr std::uint32_t HashKey(std::string_view key) {
    std::uint32_t hash = 5381;
    const auto add = [&hash](std::uint32_t codeUnit) { hash = hash * 33 + codeUnit; };
    for (std::size_t i = 0; i < key.size();) {
        std::uint32_t codePoint = static_cast<unsigned char>(key[i++]);
        int trailingBytes = codePoint >= 0xF0 ? 3 : codePoint >= 0xE0 ? 2 : codePoint >= 0xC0 ? 1 : 0;
        if (trailingBytes > 0) codePoint &= 0x3Fu >> trailingBytes;
        for (; trailingBytes > 0 && i < key.size(); --trailingBytes) {
            codePoint = codePoint << 6 | (static_cast<unsigned char>(key[i++]) & 0x3Fu);
        }
        if (codePoint > 0xFFFF) {
            add(0xD800 + ((codePoint - 0x10000) >> 10));
            add(0xDC00 + (codePoint & 0x3FF));
        } else {
            add(codePoint);
        }
    }
    return hash;
}
}  // namespace strings

}  // namespace engine::format
