#pragma once

#include <concepts>
#include <cstdint>

namespace framework {

/// Red, green, blue and alpha bytes, in that order in memory. Everything is drawn with premultiplied alpha,
/// so a colour is faded by multiplying all of it: `Color::White * 0.5f`.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color() = default;
    /// Each channel is clamped to 0..255.
    constexpr Color(int red, int green, int blue, int alpha = 255)
        : r(ToByte(red)), g(ToByte(green)), b(ToByte(blue)), a(ToByte(alpha)) {}
    /// Fractions would silently truncate to black: use FromFloats.
    template <std::floating_point T>
    Color(T, T, T, T = 1) = delete;

    /// From channels of 0..1, truncated and clamped.
    static constexpr Color FromFloats(float red, float green, float blue, float alpha = 1) {
        return {Truncate(red * 255), Truncate(green * 255), Truncate(blue * 255), Truncate(alpha * 255)};
    }
    static constexpr Color FromNonPremultiplied(int red, int green, int blue, int alpha) {
        return {(red * alpha + 127) / 255, (green * alpha + 127) / 255, (blue * alpha + 127) / 255, alpha};
    }
    /// The amount is clamped to 0..1 and each channel truncated.
    static constexpr Color Lerp(Color from, Color to, float amount) {
        const float t = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
        const auto mix = [t](int x, int y) {
            return Truncate(static_cast<float>(x) + static_cast<float>(y - x) * t);
        };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }

    constexpr std::uint32_t GetPacked() const {
        return r | g << 8 | b << 16 | static_cast<std::uint32_t>(a) << 24;
    }
    /// Replaces the alpha byte alone.
    constexpr Color WithAlpha(int alpha) const { return {int{r}, int{g}, int{b}, alpha}; }

    /// Scales all four channels, truncating and clamping each.
    constexpr Color operator*(float factor) const {
        return {Truncate(r * factor), Truncate(g * factor), Truncate(b * factor), Truncate(a * factor)};
    }
    constexpr bool operator==(const Color&) const = default;

    static const Color Transparent, Black, White, Gray, DarkGray, LightGray, Red, Green, Lime, Blue, Yellow,
        Orange, Cyan, Magenta;

private:
    static constexpr std::uint8_t ToByte(int value) {
        return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    }
    /// NaN gives 0.
    static constexpr int Truncate(float value) {
        return value >= 255 ? 255 : (value > 0 ? static_cast<int>(value) : 0);
    }
};

inline constexpr Color Color::Transparent{0, 0, 0, 0};
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::White{255, 255, 255};
inline constexpr Color Color::Gray{128, 128, 128};
inline constexpr Color Color::DarkGray{169, 169, 169};
inline constexpr Color Color::LightGray{211, 211, 211};
inline constexpr Color Color::Red{255, 0, 0};
inline constexpr Color Color::Green{0, 128, 0};
inline constexpr Color Color::Lime{0, 255, 0};
inline constexpr Color Color::Blue{0, 0, 255};
inline constexpr Color Color::Yellow{255, 255, 0};
inline constexpr Color Color::Orange{255, 165, 0};
inline constexpr Color Color::Cyan{0, 255, 255};
inline constexpr Color Color::Magenta{255, 0, 255};

}  // namespace framework
