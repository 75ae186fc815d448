/*
 * Holds what sets the kinds of pack apart: how each comes to be open, and what of that is saved. A
 * paid pack saves one flag for the whole pack and keeps a mark for each level, which the catalog
 * saves. A requirement pack has its flag set by the catalog, and the daily bonus pack asks the
 * profile at each call instead of using the stored flag.
 */
#include "game/progression/levels/level_pack.hpp"

#include <algorithm>

#include "engine/text/localization_manager.hpp"
#include "game/core/save/key_value_reader.hpp"
#include "game/core/save/key_value_writer.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/levels/unlock_requirement.hpp"
#include "game/progression/profile_root.hpp"

namespace game {
namespace {

// The catalog's key for single unlocks starts the same way, so no paid pack may be named
// `singleLevels`.
constexpr const char* kPackKeyPrefix = "pack.";

}  // namespace

// The default is worked out from `kind_`, which must therefore stay declared before `unlocked_`.
LevelPack::LevelPack(LevelPackKind kind, std::string name, std::string caption, int firstLevel, int lastLevel)
    : kind_(kind),
      name_(std::move(name)),
      caption_(std::move(caption)),
      firstLevel_(firstLevel),
      lastLevel_(lastLevel),
      unlocked_(IsDefaultUnlocked()) {}

std::string LevelPack::FormatProgress(int threshold, int current, std::string_view key) {
    return TranslateFormat(key, threshold, current, threshold);
}

PaidLevelPack::PaidLevelPack(std::string name, std::string caption, int firstLevel, int lastLevel,
                             int productId, int unlockSlot)
    : LevelPack(LevelPackKind::Paid, std::move(name), std::move(caption), firstLevel, lastLevel),
      productId_(productId),
      unlockSlot_(unlockSlot) {
    for (int level = firstLevel; level <= lastLevel; ++level) levels_.push_back({level});
}

void PaidLevelPack::UnlockLevel(int level) {
    // The entries follow the levels without gaps, so in a pack from 61 to 110 level 75 is entry
    // 14. Without the check, another pack's level would index outside the list.
    if (Contains(level)) levels_[level - GetFirstLevel()].unlockedSingly = true;
}

void PaidLevelPack::LockSingleLevels() {
    for (PackLevelEntry& entry : levels_) entry.unlockedSingly = false;
}

bool PaidLevelPack::AllLevelsUnlocked() const {
    // Looks only at the single marks, so a pack opened as a whole can still give false.
    return std::ranges::all_of(levels_, &PackLevelEntry::unlockedSingly);
}

void PaidLevelPack::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter&) {
    sharedWriter.SetBoolean(kPackKeyPrefix + GetName(), IsUnlocked());
}

void PaidLevelPack::Read(IKeyValueReader& reader) {
    bool unlocked = false;
    // A save without the key leaves the pack locked, as that is a paid pack's default.
    reader.TryGetBoolean(kPackKeyPrefix + GetName(), unlocked, IsDefaultUnlocked());
    SetUnlocked(unlocked);
}

RequirementLevelPack::RequirementLevelPack(std::string name, int firstLevel, int lastLevel,
                                           PackRequirementKind requirementKind, int threshold)
    : LevelPack(LevelPackKind::Requirement, std::move(name), "Bonus levels"_text, firstLevel, lastLevel),
      requirementKind_(requirementKind),
      threshold_(threshold) {}

std::string RequirementLevelPack::GetProgressText() const {
    if (requirementKind_ == PackRequirementKind::Rank)
        return RankRequirement(GetName(), threshold_, IsUnlocked()).GetProgressText();
    return CompletedLevelsRequirement(GetName(), threshold_, IsUnlocked()).GetProgressText();
}

// The range 0 to 0 holds no level, because `Contains` rejects numbers below 1.
DailyBonusPack::DailyBonusPack()
    : LevelPack(LevelPackKind::DailyBonus, "Daily Bonus"_text, "Today's bonus level"_text, 0, 0) {}

bool DailyBonusPack::IsUnlocked() const {
    return !ProfileRoot::Bonus().IsClaimed();
}

int DailyBonusPack::GetBonusLevel() const {
    return ProfileRoot::Bonus().GetBonusLevel();
}

int DailyBonusPack::GetBonusAmount() const {
    return ProfileRoot::Bonus().GetAmount();
}

}  // namespace game
