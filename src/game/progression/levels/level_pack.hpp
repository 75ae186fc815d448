#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/save/persistable.hpp"
#include "game/prelude.hpp"

namespace game {

enum class LevelPackKind { Free = 0, Paid = 1, Requirement = 2, DailyBonus = 3 };

/// A run of levels that open together. Its name and caption are translation keys.
class LevelPack : public IPersistable {
public:
    LevelPackKind GetKind() const { return kind_; }
    /// Also part of the pack's key in saved games, so it must never change.
    const std::string& GetName() const { return name_; }
    const std::string& GetCaption() const { return caption_; }
    int GetFirstLevel() const { return firstLevel_; }
    int GetLastLevel() const { return lastLevel_; }
    bool Contains(int level) const { return level > 0 && level >= firstLevel_ && level <= lastLevel_; }

    bool IsDefaultUnlocked() const {
        return kind_ == LevelPackKind::Free || kind_ == LevelPackKind::DailyBonus;
    }
    virtual bool IsUnlocked() const { return unlocked_; }
    void SetUnlocked(bool unlocked) { unlocked_ = unlocked; }

    void Write(IKeyValueWriter&, IKeyValueWriter&) override {}
    void Read(IKeyValueReader&) override {}

    /// Translates `key` and fills it with the threshold, the current value and the threshold again.
    static std::string FormatProgress(int threshold, int current, std::string_view key);

protected:
    LevelPack(LevelPackKind kind, std::string name, std::string caption, int firstLevel, int lastLevel);

private:
    LevelPackKind kind_;
    std::string name_;
    std::string caption_;
    int firstLevel_;
    int lastLevel_;
    bool unlocked_;
};

class FreeLevelPack final : public LevelPack {
public:
    FreeLevelPack(std::string name, int firstLevel, int lastLevel)
        : LevelPack(LevelPackKind::Free, std::move(name), {}, firstLevel, lastLevel) {}
};

struct PackLevelEntry {
    int levelNumber = 0;
    /// Opened without buying the pack.
    bool unlockedSingly = false;
};

class PaidLevelPack final : public LevelPack {
public:
    PaidLevelPack(std::string name, std::string caption, int firstLevel, int lastLevel, int productId,
                  int unlockSlot);

    int GetProductId() const { return productId_; }
    int GetUnlockSlot() const { return unlockSlot_; }
    const std::vector<PackLevelEntry>& GetLevels() const { return levels_; }

    /// Ignores a level of another pack.
    void UnlockLevel(int level);
    void LockSingleLevels();
    bool AllLevelsUnlocked() const;

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    std::vector<PackLevelEntry> levels_;
    int productId_;
    int unlockSlot_;
};

enum class PackRequirementKind { CompletedLevels = 0, Rank = 1 };

/// Opens as the player gets on. It is not saved but worked out again after each load.
class RequirementLevelPack final : public LevelPack {
public:
    RequirementLevelPack(std::string name, int firstLevel, int lastLevel, PackRequirementKind requirementKind,
                         int threshold);

    PackRequirementKind GetRequirementKind() const { return requirementKind_; }
    int GetThreshold() const { return threshold_; }
    /// Translated.
    std::string GetProgressText() const;

private:
    PackRequirementKind requirementKind_;
    int threshold_;
};

/// Stands for the day's bonus level. It has no levels of its own, and is unlocked until the bonus is claimed.
class DailyBonusPack final : public LevelPack {
public:
    DailyBonusPack();

    bool IsUnlocked() const override;
    int GetBonusLevel() const;
    int GetBonusAmount() const;
};

}  // namespace game
