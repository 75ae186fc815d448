#pragma once

#include <cairo.h>
#include <hb.h>

#include <memory>
#include <string>

namespace bake {

/// The file of an installed font.
struct FontFile {
    std::string path;
    int index = 0;

    /// Looks a fontconfig pattern such as "Comfortaa:bold" up. Throws when that very family is not installed.
    static FontFile Find(const std::string& pattern);
};

/// The outlines and measures of one font at one size, in units and without hinting.
class Typeface {
public:
    Typeface(const FontFile& file, double size);

    bool Has(char32_t character) const;
    double GetAdvance(char32_t character) const;
    /// How much closer (negative) the designer sets this pair.
    double GetKerning(char32_t first, char32_t second) const;
    /// Adds the character's outline to the context's path, with its pen position at the origin.
    void Trace(cairo_t* context, char32_t character) const;

private:
    hb_codepoint_t FindGlyph(char32_t character) const;

    std::shared_ptr<hb_font_t> font_;
    double unitsPerFontUnit_;
};

}  // namespace bake
