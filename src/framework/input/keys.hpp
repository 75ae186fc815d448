#pragma once

#include <optional>
#include <string_view>

namespace framework {

/// Keys by their place on the keyboard, named after the US layout. Digits and letters have their ASCII codes.
// clang-format off
enum class Keys {
    None = 0,
    Back = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32,
    PageUp = 33, PageDown = 34, End = 35, Home = 36,
    Left = 37, Up = 38, Right = 39, Down = 40,
    Delete = 46,
    /// The P key, which is therefore never reported as a letter.
    Pause = 47,
    D0 = '0', D1, D2, D3, D4, D5, D6, D7, D8, D9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, Q = 'Q', R, S, T, U, V, W, X, Y, Z,
    LeftShift = 160, RightShift = 161, LeftControl = 162, RightControl = 163,
};
// clang-format on

/// "Left", "escape", "w", "7" and so on, in any case; for scripts that drive the game.
std::optional<Keys> ParseKey(std::string_view name);

}  // namespace framework
