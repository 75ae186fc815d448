/*
 * Reads named colours and turns the notation around them into numbers and back into hex text.
 * Parse and ResolveColors both go through Consume, which takes one colour off the front of the
 * text and leaves the rest to its caller: Parse demands that nothing is left, while ResolveColors
 * copies what is not a colour.
 */
#include "bake/core/palette.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "bake/core/source_error.hpp"
#include "bake/core/source_files.hpp"

namespace bake {
namespace {

constexpr Rgba kDeepShade{0.07, 0.04, 0.16};
constexpr std::size_t kHexLength = 7;  // "#rrggbb"

// Keeps the alpha of `from`, so shading does not change how translucent a colour is.
Rgba Mix(const Rgba& from, const Rgba& to, double amount) {
    return {std::lerp(from.r, to.r, amount), std::lerp(from.g, to.g, amount), std::lerp(from.b, to.b, amount),
            from.a};
}

// Clamps first, so that a shading beyond 100 percent, such as `@red+150`, still gives two hex
// digits.
int ToByte(double part) {
    return static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * 255));
}

bool IsNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

// Refuses a longer run of name characters, so ResolveColors copies `#33669980` unchanged instead
// of taking its first six digits for a colour.
bool StartsWithHexColor(std::string_view text) {
    if (text.size() < kHexLength || text[0] != '#') return false;
    if (text.size() > kHexLength && IsNameCharacter(text[kHexLength])) return false;
    return std::ranges::all_of(text.substr(1, kHexLength - 1),
                               [](unsigned char c) { return std::isxdigit(c); });
}

// Expects text that StartsWithHexColor has accepted, and so checks no error. `#336699` gives 0x33
// / 255 = 0.2 for red, then 0.4 and 0.6.
Rgba FromHex(std::string_view text) {
    unsigned bits = 0;
    std::from_chars(text.data() + 1, text.data() + kHexLength, bits, 16);
    return {(bits >> 16) / 255.0, (bits >> 8 & 0xFF) / 255.0, (bits & 0xFF) / 255.0};
}

// Each suffix works on the result of the one before: `-20/50` moves a fifth of the way to the deep
// shade and then halves the alpha.
Rgba ConsumeShading(Rgba color, std::string_view& text) {
    while (text.size() > 1 && (text[0] == '+' || text[0] == '-' || text[0] == '/')) {
        double percent = 0;
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), percent);
        // A sign without a number ends the notation and stays in the text, like the hyphen in
        // `@red-dark`.
        if (error != std::errc()) break;
        if (text[0] == '/') {
            color.a *= percent / 100;
        } else {
            // from_chars accepts a minus sign itself, so `+-20` darkens just as `-20` does.
            const double lightness = (text[0] == '+' ? percent : -percent) / 100;
            color = lightness >= 0 ? color.Lighter(lightness) : color.Darker(-lightness);
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return color;
}

}  // namespace

Rgba Rgba::Lighter(double amount) const {
    return Mix(*this, {1, 1, 1}, amount);
}

Rgba Rgba::Darker(double amount) const {
    return Mix(*this, kDeepShade, amount);
}

std::string Rgba::ToHex() const {
    std::string hex = fmt::format("#{:02x}{:02x}{:02x}", ToByte(r), ToByte(g), ToByte(b));
    return a < 1 ? hex + fmt::format("{:02x}", ToByte(a)) : hex;
}

Palette Palette::Load(const std::filesystem::path& file) {
    Palette palette;
    for (const auto& [line, where] : ReadLines(file)) {
        std::string name;
        std::string value;
        std::istringstream(line) >> name >> value;
        if (!StartsWithHexColor(value)) throw SourceError(where, "expected a name and #rrggbb");
        if (!palette.colors_.emplace(name, FromHex(value)).second) {
            throw SourceError(where, fmt::format("the colour '{}' is named twice", name));
        }
    }
    return palette;
}

Rgba Palette::Parse(std::string_view text) const {
    std::string_view rest = text;
    const Rgba color = Consume(rest);
    if (!rest.empty()) throw std::invalid_argument(fmt::format("'{}' is not a colour", text));
    return color;
}

std::string Palette::ResolveColors(std::string_view text) const {
    std::string resolved;
    while (!text.empty()) {
        // An '@' is taken to start a colour wherever it stands, so an unknown name after it throws
        // and is not copied.
        if (text[0] == '@' || StartsWithHexColor(text)) {
            resolved += Consume(text).ToHex();
        } else {
            resolved += text[0];
            text.remove_prefix(1);
        }
    }
    return resolved;
}

Rgba Palette::Consume(std::string_view& text) const {
    if (StartsWithHexColor(text)) {
        const Rgba color = FromHex(text);
        text.remove_prefix(kHexLength);
        return ConsumeShading(color, text);
    }
    if (!text.starts_with('@')) throw std::invalid_argument(fmt::format("'{}' is not a colour", text));
    // The name stops at the first character that is neither alphanumeric nor '_', so `@red+20`
    // looks up `red`.
    const std::string_view name(text.begin() + 1,
                                std::find_if_not(text.begin() + 1, text.end(), IsNameCharacter));
    const auto found = colors_.find(name);
    if (found == colors_.end())
        throw std::invalid_argument(fmt::format("the palette has no colour '{}'", name));
    text.remove_prefix(name.size() + 1);
    return ConsumeShading(found->second, text);
}

}  // namespace bake
