/*
 * Decodes the old state file from a block of bytes into a LegacyState. Load takes the four-byte
 * tag, looks up its layout and lets ReadBody pull the fields through a FieldReader, which moves
 * forward as it reads. Fields carry no names or offsets, so the order of the reads is the file
 * format, and one read too many or too few shifts all that follow. Running out of bytes or meeting
 * a bad level number throws, and Load turns that into an empty result, dropping what was filled in
 * so far.
 */
#include "game/core/save/legacy_binary_state.hpp"

#include <cstdint>
#include <stdexcept>

#include "base/log.hpp"
#include "game/core/models/level_record.hpp"

namespace game {
namespace {

constexpr std::size_t kTagLength = 4;
constexpr int kFirstGeneration = 100;
constexpr int kSecondGeneration = 160;

// Keep these from oldest to newest: ReadBody compares them with < to decide where a file ends.
enum class Layout { Oldest, Levels, LevelsAndFlag, LevelsAndCounters, Generation160, Newest };

constexpr std::pair<std::string_view, Layout> kTags[] = {
    {"BRV0", Layout::Oldest},        {"BRV1", Layout::Levels},
    {"BRV2", Layout::LevelsAndFlag}, {"BRV3", Layout::LevelsAndCounters},
    {"BRV4", Layout::Generation160}, {"BRV5", Layout::Newest},
    {"BRV6", Layout::Newest},
};

class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

    // Checks the length before it moves, so a failed read consumes nothing. The result points into
    // the caller's bytes.
    std::string_view Take(std::size_t count) {
        if (rest_.size() < count) throw std::runtime_error("it ends early");
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }
    int Integer() { return static_cast<std::int32_t>(Unsigned(sizeof(std::int32_t))); }
    int Short() { return static_cast<std::int16_t>(Unsigned(sizeof(std::int16_t))); }
    bool Flag() { return Unsigned(1) != 0; }

private:
    // Puts the lowest byte first: 2C 01 gives 0x2C + (0x01 << 8) = 300. The cast to uint8_t keeps
    // a byte such as FF from being sign-extended over the higher bits. Short and Integer restore
    // the sign afterwards, so FF FF read as a Short is -1.
    std::uint32_t Unsigned(std::size_t width) {
        std::uint32_t value = 0;
        int shift = 0;
        for (const char byte : Take(width)) {
            value |= std::uint32_t{static_cast<std::uint8_t>(byte)} << shift;
            shift += 8;
        }
        return value;
    }

    std::string_view rest_;
};

void ReadLevels(FieldReader& file, LegacyState& state) {
    // A count of zero or less reads no records. If an index occurs twice, the later record wins.
    for (int left = file.Integer(); left > 0; --left) {
        const int index = file.Integer();
        if (index < 0 || index >= LegacyState::SlotCount)
            throw std::runtime_error("it has a bad level number");
        LegacyState::Slot& slot = state.slots[static_cast<std::size_t>(index)];
        const int grade = file.Integer();
        slot.present = true;
        // The perfect grade is split into a flag and the grade to display; other grades pass
        // through unchanged.
        slot.topGrade = grade == LevelRecord::kPerfectGrade;
        slot.grade = slot.topGrade ? LevelRecord::kTopDisplayGrade : grade;
        slot.coins = file.Integer();
    }
}

void ReadPurchases(FieldReader& file, LegacyState& state, bool withThirdPack) {
    state.lastLifeBought = file.Flag();
    // Braces evaluate from left to right, which keeps the flags in file order. Without a third
    // pack && skips the read, so no byte is taken from the tier that follows.
    state.packsBought = {file.Flag(), file.Flag(), withThirdPack && file.Flag()};
    state.tier = file.Short();
    state.noAdsBought = file.Flag();
}

// Each layout is the one before it with more at the end, apart from the flag of the third.
void ReadBody(FieldReader& file, Layout layout, LegacyState& state) {
    if (layout == Layout::Oldest) {
        file.Take(2 * sizeof(std::int32_t));
        return;
    }
    // The oldest and newest layouts keep the generation that the caller gave; those between
    // replace it.
    if (layout != Layout::Newest) {
        state.generation = layout == Layout::Generation160 ? kSecondGeneration : kFirstGeneration;
    }
    ReadLevels(file, state);
    if (layout == Layout::LevelsAndFlag) file.Flag();
    if (layout < Layout::LevelsAndCounters) return;

    state.carsParked = file.Integer();
    state.impacts = file.Integer();
    state.redLightsRun = file.Integer();
    if (layout < Layout::Generation160) return;

    state.flagA = file.Flag();
    ReadPurchases(file, state, layout == Layout::Newest);
    if (layout == Layout::Newest) state.extras = {file.Short(), file.Short(), file.Integer()};
}

}  // namespace

std::optional<LegacyState> LegacyBinaryState::Load(std::string_view bytes, int generation) {
    LegacyState state;
    state.generation = generation;
    try {
        FieldReader file(bytes);
        const std::string_view fileTag = file.Take(kTagLength);
        for (const auto& [tag, layout] : kTags) {
            if (tag == fileTag) ReadBody(file, layout, state);
        }
    } catch (const std::runtime_error& error) {
        LogError("Cannot read {}: {}", kFileName, error.what());
        return std::nullopt;
    }
    return state;
}

}  // namespace game
