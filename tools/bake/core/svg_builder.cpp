/*
 * Writes an SVG document as text, one tag at a time, and expands shorthands such as `shadow`,
 * `clip` and `linear(...)` into the definitions that SVG needs. Open, AddText and Close append to
 * the body, while gradients, filters and clip paths go through Define into a separate list; Finish
 * joins the two. Open pushes the end tags that the matching Close writes. Finish adds none, so
 * every element has to be closed before it.
 */
#include "bake/core/svg_builder.hpp"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "bake/core/expression.hpp"

namespace bake {
namespace {

/// Up to this many square units a filter covers the whole picture, which can never cut a shadow off. In
/// larger pictures that would be slow, so there it covers twice the element's own box.
constexpr double kSmallPictureArea = 250'000;

// The renderer skips elements that it does not know, which would hide a misspelt template name.
bool IsSvgElement(std::string_view name) {
    static const std::set<std::string_view> kNames = {
        "circle",  "clipPath", "defs",           "ellipse", "filter", "g",    "line", "linearGradient",
        "marker",  "mask",     "path",           "pattern", "rect",   "stop", "svg",  "symbol",
        "polygon", "polyline", "radialGradient", "text",    "tspan",  "use"};
    // Filter primitives are recognised by `fe` and a capital, as in `feGaussianBlur`. The length
    // test comes first so that name[2] exists.
    return kNames.contains(name) || (name.size() > 2 && name.starts_with("fe") && std::isupper(name[2]));
}

// Leaves '>' and the apostrophe alone, since attribute values here stand in double quotes. Text
// that is already escaped would be escaped twice.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

/// The comma-separated arguments of `name(...)`, each as its words.
std::vector<std::vector<std::string>> SplitArguments(const std::string& call) {
    if (!call.ends_with(')')) throw std::invalid_argument(fmt::format("')' is missing in '{}'", call));
    // `linear(45, #ff0000, #0000ff 80%)` gives the arguments {45}, {#ff0000} and {#0000ff, 80%}.
    const std::size_t first = call.find('(') + 1;
    std::istringstream list(call.substr(first, call.size() - first - 1));
    std::vector<std::vector<std::string>> arguments;
    for (std::string argument; std::getline(list, argument, ',');) {
        arguments.push_back(SplitWords(argument));
        if (arguments.back().empty())
            throw std::invalid_argument(fmt::format("a colour is missing in '{}'", call));
    }
    if (arguments.size() < 2) throw std::invalid_argument(fmt::format("'{}' needs two colours", call));
    return arguments;
}

std::string FormatStops(const std::vector<std::vector<std::string>>& stops) {
    // SplitArguments counts an angle as an argument, so `linear(45, #ff0000)` passes its test and
    // is caught here. Two stops or more also keep the division below from being by zero.
    if (stops.size() < 2) throw std::invalid_argument("a gradient needs two colours");
    std::string text;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // Three colours get the offsets 0, 0.5 and 1. A second word in a stop replaces its own
        // offset without shifting the others.
        const double evenOffset = static_cast<double>(i) / static_cast<double>(stops.size() - 1);
        text +=
            fmt::format(R"(<stop offset="{}" stop-color="{}"/>)",
                        stops[i].size() > 1 ? stops[i][1] : FormatNumber(evenOffset), Escape(stops[i][0]));
    }
    return text;
}

/// The ends of a gradient at an angle, stretched so that it runs from corner to corner of the element's box.
std::string FormatDirection(double degrees) {
    // As y points down in SVG, 0 degrees runs to the right and 90 runs downwards. At 45, x, y and
    // reach are all about 0.707, so the line goes from (0, 0) to (1, 1) in fractions of the box.
    const double x = std::cos(degrees * std::numbers::pi / 180);
    const double y = std::sin(degrees * std::numbers::pi / 180);
    const double reach = (std::abs(x) + std::abs(y)) / 2;
    return fmt::format(R"(x1="{:.3f}" y1="{:.3f}" x2="{:.3f}" y2="{:.3f}")", 0.5 - x * reach, 0.5 - y * reach,
                       0.5 + x * reach, 0.5 + y * reach);
}

/// Gathers `at`, `turn`, `size` and `transform` into one SVG transform, whatever order they were written in.
struct Placement {
    // Returns false for a name that is no part of a placement, and Open then writes it as a plain
    // attribute.
    bool Take(const std::string& name, const std::string& value) {
        std::string* part = name == "at"          ? &at
                            : name == "turn"      ? &turn
                            : name == "size"      ? &size
                            : name == "transform" ? &transform
                                                  : nullptr;
        if (part) *part = value;
        return part != nullptr;
    }

    std::string ToAttribute() const {
        std::string text;
        // SVG applies the rightmost transform first, so the element's own `transform` acts before
        // the scaling, the turn and the move. That keeps `at` independent of turn and size.
        if (!at.empty()) text += "translate(" + at + ") ";
        if (!turn.empty()) text += "rotate(" + turn + ") ";
        if (!size.empty()) text += "scale(" + size + ") ";
        text += transform;
        if (text.ends_with(' ')) text.pop_back();
        return text.empty() ? "" : " transform=\"" + Escape(text) + "\"";
    }

    std::string at;
    std::string turn;
    std::string size;
    std::string transform;
};

}  // namespace

SvgBuilder::SvgBuilder(const Palette& palette, double width, double height)
    : palette_(palette), width_(width), height_(height) {}

void SvgBuilder::Open(std::string_view name, const Attributes& attributes) {
    if (name == "clip") return OpenClip(attributes);
    if (!IsSvgElement(name))
        throw std::invalid_argument(fmt::format("<{}> is neither SVG nor a template", name));

    std::string plain;
    std::string endTags = fmt::format("</{}>", name);
    Placement placement;
    for (const auto& [attribute, value] : attributes) {
        if (placement.Take(attribute, value)) continue;
        if (attribute != "shadow" && attribute != "blur") {
            // Each attribute that is neither placement nor filter is resolved, so palette colours
            // and gradients are not limited to `fill`.
            plain += fmt::format(R"( {}="{}")", attribute, Escape(ResolvePaint(value)));
        } else if (!value.empty()) {
            // Around the element, so that its shadow falls the same way however it is turned.
            body_ += fmt::format(R"(<g filter="{}">)", DefineFilter(attribute, value));
            // The groups open before the element's tag, so their ends follow its own. The filter
            // written first is the outermost and is applied last.
            endTags += "</g>";
        }
    }
    body_ += fmt::format("<{}{}{}>", name, plain, placement.ToAttribute());
    endTags_.push_back(std::move(endTags));
}

void SvgBuilder::AddText(std::string_view text) {
    body_ += Escape(text);
}

// Needs an open element, as back() requires a vector that is not empty.
void SvgBuilder::Close() {
    body_ += endTags_.back();
    endTags_.pop_back();
}

std::string SvgBuilder::Finish() const {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
        R"(width="{0}" height="{1}" viewBox="0 0 {0} {1}"><defs>{2}</defs>{3}</svg>)",
        width_, height_, definitions_, body_);
}

// Splits the attributes in two: those that describe an outline go to the shape inside the
// clipPath, the others stay on the group. The shape is a rect unless `d` makes it a path or `r` a
// circle.
void SvgBuilder::OpenClip(const Attributes& attributes) {
    static const std::set<std::string_view> kOutline = {"d",  "x",  "y",  "width", "height",
                                                        "rx", "ry", "cx", "cy",    "r"};
    std::string_view shape = "rect";
    std::string outline;
    Attributes group;
    for (const auto& [attribute, value] : attributes) {
        if (attribute == "d") shape = "path";
        if (attribute == "r") shape = "circle";
        if (kOutline.contains(attribute)) {
            outline += fmt::format(R"( {}="{}")", attribute, Escape(value));
        } else {
            group.emplace_back(attribute, value);
        }
    }
    group.emplace_back("clip-path", Define("clipPath", fmt::format("><{}{}/>", shape, outline)));
    // Going through Open gives the group its placement and shadow, and pushes the end tag that
    // Close will pop.
    Open("g", group);
}

std::string SvgBuilder::ResolvePaint(const std::string& value) {
    // A reference is already final, such as the one that OpenClip passes on through Open.
    if (value.starts_with("url(")) return value;
    // Colours are resolved before the call is split, so the stops already hold hex values in place
    // of palette names.
    std::string resolved = palette_.ResolveColors(value);
    if (resolved.starts_with("radial("))
        return Define("radialGradient", ">" + FormatStops(SplitArguments(resolved)));
    if (!resolved.starts_with("linear(")) return resolved;

    auto stops = SplitArguments(resolved);
    double degrees = 90;
    // A leading digit or '-' marks an angle, since colours start with '#' or a letter. The first
    // character exists because SplitArguments refuses empty arguments.
    if (const char first = stops[0][0][0]; std::isdigit(first) || first == '-') {
        degrees = ToNumber(stops[0][0]);
        stops.erase(stops.begin());
    }
    return Define("linearGradient", FormatDirection(degrees) + ">" + FormatStops(stops));
}

std::string SvgBuilder::DefineFilter(std::string_view kind, const std::string& value) {
    std::string filter =
        width_ * height_ <= kSmallPictureArea
            ? R"(filterUnits="userSpaceOnUse" x="-4000" y="-4000" width="8000" height="8000")"
            : R"(x="-50%" y="-50%" width="200%" height="200%")";
    // Filters work in linear light by default, which would make the shadow's tone come out lighter
    // than the palette's.
    filter += R"( color-interpolation-filters="sRGB">)";
    if (kind == "blur")
        return Define("filter", filter + fmt::format(R"(<feGaussianBlur stdDeviation="{}"/>)", value));

    const std::vector<std::string> words = SplitWords(value);
    if (words.size() != 4) throw std::invalid_argument("a shadow is 'dx dy blur opacity'");
    const Rgba tone = palette_.Parse("@shadow");
    // Blurs the element's alpha, moves it, and recolours it with a matrix whose last column holds
    // the tone and whose last row scales the alpha. The composite then lays the element on top. `0
    // 2 3 0.4` blurs by 3, moves down by 2 and keeps 0.4 of the alpha.
    filter +=
        fmt::format(R"(<feGaussianBlur in="SourceAlpha" stdDeviation="{}"/><feOffset dx="{}" dy="{}"/>)"
                    R"(<feColorMatrix values="0 0 0 0 {:.3f} 0 0 0 0 {:.3f} 0 0 0 0 {:.3f} 0 0 0 {} 0"/>)"
                    R"(<feComposite in="SourceGraphic"/>)",
                    ToNumber(words[2]), ToNumber(words[0]), ToNumber(words[1]), tone.r, tone.g, tone.b,
                    ToNumber(words[3]));
    return Define("filter", filter);
}

// `rest` is all that follows the id: further attributes, then '>' and the content, which is why
// callers without attributes begin with '>'. Element and rest form the key, so equal definitions
// are written once and share an id.
std::string SvgBuilder::Define(std::string_view element, const std::string& rest) {
    const auto [entry, isNew] = references_.try_emplace(std::string(element) + rest);
    if (isNew) {
        // The new entry is already counted, so the first id is `auto_1`.
        const std::string id = fmt::format("auto_{}", references_.size());
        definitions_ += fmt::format(R"(<{0} id="{1}" {2}</{0}>)", element, id, rest);
        entry->second = "url(#" + id + ")";
    }
    return entry->second;
}

// Runs of whitespace separate words, and blank text gives an empty list, by which SplitArguments
// notices a missing colour.
std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

}  // namespace bake
