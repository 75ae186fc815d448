#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bake/core/palette.hpp"

namespace bake {

/// An element's attributes in their written order, with the expressions already worked out.
using Attributes = std::vector<std::pair<std::string, std::string>>;

/// Writes one plain SVG document, spelling out the drawings' shorthands: palette colours, inline gradients,
/// `at`, `turn`, `size`, `shadow`, `blur` and `<clip>`. Mistakes throw `std::invalid_argument`.
class SvgBuilder {
public:
    SvgBuilder(const Palette& palette, double width, double height);

    /// Starts an element; every `Open` needs its `Close`.
    void Open(std::string_view name, const Attributes& attributes);
    void AddText(std::string_view text);
    void Close();

    std::string Finish() const;

private:
    void OpenClip(const Attributes& attributes);
    std::string ResolvePaint(const std::string& value);
    std::string DefineFilter(std::string_view kind, const std::string& value);
    /// Adds a definition unless an equal one exists, and returns the `url(#id)` that refers to it.
    std::string Define(std::string_view element, const std::string& rest);

    const Palette& palette_;
    double width_;
    double height_;
    std::map<std::string, std::string> references_;
    std::string definitions_;
    std::string body_;
    std::vector<std::string> endTags_;
};

/// The words of a text that is separated by white space.
std::vector<std::string> SplitWords(const std::string& text);

}  // namespace bake
