#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/menu/menu_screen_base.hpp"

namespace engine {
class ClickableControl;
}  // namespace engine

namespace game {

class BadgeButton;
class DailyBonusPack;
class LevelPack;
class PaidLevelPack;
class RankPanel;
class RequirementLevelPack;

/// The career as one list: the day's bonus level, every open level, and a row for each locked pack.
class LevelSelectScreen final : public MenuScreenBase {
public:
    LevelSelectScreen();

    Event<int> LevelChosen;

    /// The list opens at the first unfinished level, comes back from a level where it was left, and from the
    /// screens it opened as it was. The next showing opens at this pack instead.
    void OpenAtPack(const LevelPack& pack) { openAt_ = &pack; }

private:
    void OnShown() override;
    std::shared_ptr<BadgeButton> AddBadgeButton(const char* name, const char* icon, const char* screenName);
    void RefreshHeader();
    void Rebuild();
    void AddRow(std::shared_ptr<ClickableControl> row, std::string name, std::function<void()> action);
    void AddBonusRow(const DailyBonusPack& pack);
    void AddLevelRows(const LevelPack& pack);
    void AddPaidRow(const PaidLevelPack& pack);
    void AddRequirementRow(const RequirementLevelPack& pack);
    void OpenUnlockPopup(const PaidLevelPack& pack);
    /// The row of a level in the list, or -1.
    int FindLevelRow(int level) const;
    void ScrollToStart();

    std::shared_ptr<RankPanel> rank_;
    std::shared_ptr<BadgeButton> goals_;
    std::shared_ptr<BadgeButton> dailyRewards_;
    std::shared_ptr<BadgeButton> album_;
    std::vector<UiElementPtr> rows_;
    std::map<const LevelPack*, int> firstRowOfPack_;
    const LevelPack* openAt_ = nullptr;
    /// Set while a screen opened from here is in front, so that the list stays put for the way back.
    bool inFrontOfOwnScreen_ = false;
    Lifetime rowLifetime_;
};

/// The row of a level that can be played: its stars, or just its number.
std::shared_ptr<ClickableControl> CreateLevelRow(int level);

}  // namespace game
