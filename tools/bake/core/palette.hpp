#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace bake {

/// A colour with straight alpha; every part runs from 0 to 1.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    /// Towards white by `amount` (0 to 1).
    Rgba Lighter(double amount) const;
    /// Towards a deep indigo by `amount`: shades that lean cool look lit, where ones mixed with black look
    /// dirty.
    Rgba Darker(double amount) const;
    /// "#rrggbb", or "#rrggbbaa" when it is translucent.
    std::string ToHex() const;
};

/// The game's named colours, and the notation that shades them: `@red`, `@red+20`, `@red-20/50`,
/// `#336699+10`.
class Palette {
public:
    /// Reads lines of the form `name #rrggbb`.
    static Palette Load(const std::filesystem::path& file);

    /// One colour in the notation. Throws `std::invalid_argument` for anything else.
    Rgba Parse(std::string_view text) const;
    /// The text with every colour in the notation replaced by its hexadecimal form.
    std::string ResolveColors(std::string_view text) const;

private:
    /// Reads the colour at the start of `text` and moves past it.
    Rgba Consume(std::string_view& text) const;

    std::map<std::string, Rgba, std::less<>> colors_;
};

}  // namespace bake
