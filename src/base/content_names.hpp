#pragma once

#include <cstddef>

// Suffixes that mark a string literal as the name of something in the bundle. They change nothing at run
// time: the baker scans the sources for them, so a name that the bundle lacks fails the tests instead of the
// game. A numbered family is written as a format, such as `FormatText("rank_{0}"_region, number)`.

/// An atlas region.
constexpr const char* operator""_region(const char* name, std::size_t) {
    return name;
}

/// A sound effect.
constexpr const char* operator""_sound(const char* name, std::size_t) {
    return name;
}

/// A bitmap font.
constexpr const char* operator""_font(const char* name, std::size_t) {
    return name;
}

/// A key-frame animation.
constexpr const char* operator""_animation(const char* name, std::size_t) {
    return name;
}

/// An English text that a player reads. It is also the key of its translations.
constexpr const char* operator""_text(const char* english, std::size_t) {
    return english;
}
