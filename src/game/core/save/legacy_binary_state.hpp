#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

/// The progress that the game's earliest versions kept.
struct LegacyState {
    static constexpr int SlotCount = 240;

    /// Level n is in slot n - 1.
    struct Slot {
        int grade = 0;
        int coins = 0;
        bool present = false;
        bool topGrade = false;
    };

    int generation = SlotCount;
    std::array<Slot, SlotCount> slots{};
    int carsParked = 0;
    int impacts = 0;
    int redLightsRun = 0;
    bool flagA = true;
    bool lastLifeBought = false;
    std::array<bool, 3> packsBought{};  ///< the packs from levels 61, 111 and 171
    int tier = 0;
    bool noAdsBought = false;
    std::array<int, 3> extras{};
};

/// Reads their state file: a tag from "BRV0" to "BRV6", then fields of fixed width, little-endian.
class LegacyBinaryState {
public:
    static constexpr const char* kFolder = "state";
    static constexpr const char* kFileName = "progress.bin";

    /// Nothing when the file ends early or names a slot that does not exist. An unknown tag gives a state
    /// without progress.
    static std::optional<LegacyState> Load(std::string_view bytes, int generation);
};

}  // namespace game
