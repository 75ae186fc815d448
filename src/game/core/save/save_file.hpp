#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/prelude.hpp"

namespace game {

/// The save file's names and its encoding: JSON text, compressed, then scrambled.
struct SaveFile {
    static constexpr const char* kMain = "save.dat";
    /// The save before the latest one.
    static constexpr const char* kPrevious = "save.bak";
    /// Tried in this order. The last two are never written: they are for a copy put there by hand.
    static constexpr std::array<const char*, 4> kNames = {kMain, kPrevious, "save.copy", "save.old"};
    static constexpr const char* kPlainCopy = "save.json";
    /// Hundreds of times a real save; it only stops a damaged file from eating the memory.
    static constexpr std::size_t kSizeLimit = std::size_t{16} << 20;

    static std::string Encode(std::string_view text);
    /// Nothing when the bytes are damaged or cut short.
    static std::optional<std::string> Decode(std::string bytes);
};

}  // namespace game
