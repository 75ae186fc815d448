#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/progression/levels/level_pack.hpp"

namespace game {

/// The career's packs in the order of play, and which of their levels may be played.
class LevelCatalog final : public IPersistable {
public:
    // Positions of the three paid packs in `GetPacks`.
    static constexpr int PaidPackIndex1 = 2;
    static constexpr int PaidPackIndex2 = 3;
    static constexpr int PaidPackIndex3 = 5;
    /// The same, in the order of `GetPaidPacks`.
    static constexpr std::array<int, 3> PaidPackIndices = {PaidPackIndex1, PaidPackIndex2, PaidPackIndex3};

    LevelCatalog();

    /// Raised when progress during play has opened a pack.
    Event<const LevelPack&> PackUnlocked;

    /// The daily bonus pack comes first.
    const std::vector<std::unique_ptr<LevelPack>>& GetPacks() const { return packs_; }
    const DailyBonusPack& GetDailyBonusPack() const;
    const std::vector<PaidLevelPack*>& GetPaidPacks() const { return paidPacks_; }
    const std::vector<RequirementLevelPack*>& GetRequirementPacks() const { return requirementPacks_; }
    std::vector<PackLevelEntry> GetPaidLevelEntries() const;

    int GetLevelCount() const { return packs_.back()->GetLastLevel(); }
    /// Whether the level's pack is open. Levels unlocked singly do not count.
    bool IsLevelPlayable(int level) const;
    /// The first playable level after the current one; 1 after the last.
    int GetNextLevel() const;
    int GetFirstUnfinishedLevel() const;
    /// The row that the level list opens at. The bonus and each locked pack are one row, each open level
    /// another.
    int GetListPosition() const;
    /// `minimum` must lie inside the first pack.
    int PickRandomPlayableLevel(int minimum) const;

    /// Opens and announces the packs that `value` is enough for.
    void ReportProgress(PackRequirementKind kind, int value);
    /// Opens and closes packs to match `value`, silently.
    void ApplyProgress(PackRequirementKind kind, int value);

    void SetPackUnlocked(int index) { packs_.at(index)->SetUnlocked(true); }
    void UnlockAllPaidPacks();
    void UnlockAllPacks();
    void UnlockSingleLevel(int level);

    void SubscribeStore();
    void OnProductPurchased(int productId);

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    void AddFree(const char* name, int firstLevel, int lastLevel);
    void AddPaid(const char* name, int firstLevel, int lastLevel, int productId);

    std::vector<std::unique_ptr<LevelPack>> packs_;
    std::vector<PaidLevelPack*> paidPacks_;
    std::vector<RequirementLevelPack*> requirementPacks_;
    Lifetime lifetime_;
};

}  // namespace game
