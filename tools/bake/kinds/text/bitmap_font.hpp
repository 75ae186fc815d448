#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bake/core/image.hpp"
#include "bake/kinds/text/typeface.hpp"

namespace bake {

/// What one bitmap font is made from. Sizes are units.
struct FontRecipe {
    struct Face {
        FontFile file;
        /// The share of the font's `weight` that this face gets.
        double weight;
    };

    std::string name;
    int size = 0;
    int lineHeight = 0;
    /// The width of a round pen that is run along every outline, which makes the letters bolder and softer.
    double weight = 0;
    /// A glyph comes from the first face that has it.
    std::vector<Face> faces{};
    std::set<char32_t> characters{};
};

/// Writes `<name>.fnt` and its page `<name>.png`. Throws when no face has one of the characters.
void BakeFont(const FontRecipe& recipe, const std::filesystem::path& folder);

/// Sets the text from a baked font's own files, as the game would, wrapping at `width` units.
Image SetSpecimen(const std::filesystem::path& definition, std::u32string_view text, int width);

}  // namespace bake
