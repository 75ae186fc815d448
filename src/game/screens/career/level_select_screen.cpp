/*
 * Builds the scrolling career list and keeps it current. Each showing refreshes the daily and goal
 * state, rebuilds the rows from the level packs and then picks a scroll position, while a purchase
 * or a game change only rebuilds the rows. Taps on level rows end in LevelChosen, and the screen's
 * own subscriber to it stores the scroll position for the way back. The rows and the map of first
 * rows are filled in the same pass, so an index from the map fits the list on screen.
 */
#include "game/screens/career/level_select_screen.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/ui/controls/clickable_control.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/level_record.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/career/level_unlock_popup.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/screens/popups/rank_popup.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/store/store_manager.hpp"
#include "game/ui/buttons/badge_button.hpp"
#include "game/ui/rows/level_result_row.hpp"
#include "game/ui/rows/level_row_button.hpp"
#include "game/ui/rows/numbered_row_button.hpp"
#include "game/ui/rows/progress_row_button.hpp"
#include "game/ui/rows/value_button.hpp"
#include "game/ui/status/rank_panel.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {

// A level without a record counts as not completed and gets the numbered row. FindLevelRow
// searches for the name given here, Level12 for level 12, so the two formats must stay equal.
std::shared_ptr<ClickableControl> CreateLevelRow(int level) {
    const LevelRecord* record = GameManager::Instance->GetLevelProgress().GetRecord(level);
    std::shared_ptr<ClickableControl> row;
    if (record && record->IsCompleted()) {
        row = std::make_shared<LevelResultRow>(*record);
    } else {
        row = std::make_shared<NumberedRowButton>(level);
    }
    row->SetName(FormatText("Level{0}", level));
    return row;
}

LevelSelectScreen::LevelSelectScreen() : MenuScreenBase(ScreenNames::kLevelSelect, "Levels"_text) {
    album_ = AddBadgeButton("Album", "icon_album"_region, ScreenNames::kAlbum);
    dailyRewards_ = AddBadgeButton("DailyRewards", "icon_calendar"_region, ScreenNames::kDailyRewards);
    goals_ = AddBadgeButton("Goals", "icon_goals"_region, ScreenNames::kGoals);

    const auto rankButton = std::make_shared<ImageButton>("Rank");
    rank_ = rankButton->Add<RankPanel>();
    // The button takes its size from the panel, so the panel has to exist first.
    rankButton->SetSize(rank_->GetSize());
    OnClick(*AddToHeader(rankButton), [this] { lifetime_ += OpenPopup(std::make_shared<RankPopup>()); });
    AddList(Orientation::Vertical);
    // ScrollToStart reads this position back when the game returns from a level.
    lifetime_ += LevelChosen.Subscribe(
        [this](int) { GameManager::Instance->SetLevelListScroll(GetList().GetScrollPosition()); });
}

// The click handler keeps the screenName pointer, so it must outlive the button; the callers pass
// ScreenNames constants.
std::shared_ptr<BadgeButton> LevelSelectScreen::AddBadgeButton(const char* name, const char* icon,
                                                               const char* screenName) {
    const Vector2 size = UiStyle::LevelBadgeButtonSize;
    auto button = AddToHeader(std::make_shared<BadgeButton>(
        icon, UiStyle::BlueButtonColor, UiStyle::BlueButtonPressedColor, size.x, size.y, name));
    OnClick(*button, [this, screenName] {
        // Set before navigating, so that the next showing finds it and leaves the list where it
        // is.
        inFrontOfOwnScreen_ = true;
        NavigateTo(screenName);
    });
    return button;
}

// The refreshes come first because rows and badges are drawn from that state, and the scrolling
// comes last because it needs the new rows in place.
void LevelSelectScreen::OnShown() {
    ProfileRoot::Bonus().Refresh();
    ProfileRoot::Calendar().Refresh();
    ProfileRoot::Goals().RefreshIfDue();
    Rebuild();
    ScrollToStart();

    whileShown_ += StoreManager::Instance->Purchased.Subscribe([this] { Rebuild(); });
    whileShown_ += GameManager::Instance->Changed.Subscribe([this] { Rebuild(); });
}

namespace {

/// Centres the row as far as the ends allow, then lowers the rows until none is cut by the header, which
/// ends a list margin above the list: the row there stands whole below it.
void ScrollToWholeRow(MenuList& list, int index) {
    list.ScrollToItem(index);
    // The edge in row coordinates. At scroll position -300 with a margin of 20 it is 300 - 20 =
    // 280.
    const float headerEdge = -list.GetScrollPosition() - UiStyle::ListMargin;
    for (const UiElementPtr& row : list.GetItems()) {
        // Rows wholly behind the header are passed over. The first one that reaches below the edge
        // is the only one that can be cut, so the loop ends there either way.
        if (row->GetBottom() <= headerEdge) continue;
        // With Y at 250, spacing 20 and margin 20 the target is 10 - 20 - 250 = -260, which moves
        // the edge to 240, ten above the row.
        if (row->GetY() < headerEdge) {
            // Half a gap below the header, the row above lies wholly under it, its shadow too.
            list.ScrollWithinEnds(static_cast<float>(list.GetSpacing()) / 2 - UiStyle::ListMargin -
                                  row->GetY());
        }
        break;
    }
}

}  // namespace

void LevelSelectScreen::ScrollToStart() {
    MenuList& list = GetList();
    const GameManager& manager = *GameManager::Instance;
    // Both requests are cleared as they are read, so each counts for one showing. This one is read
    // before the pack check, or a flag left set would hold the list still on some later showing.
    const bool backFromOwnScreen = std::exchange(inFrontOfOwnScreen_, false);
    if (const LevelPack* pack = std::exchange(openAt_, nullptr)) {
        // Rebuild has just entered each pack in the map, which matters because at throws for a
        // missing key.
        ScrollToWholeRow(list, firstRowOfPack_.at(pack));
    } else if (backFromOwnScreen) {
        // The rows were rebuilt in their place.
    } else if (manager.GetReturnToLevelSelect() && manager.GetLevelListScroll()) {
        // Kept within the ends, since the list may have another length than when the position was
        // stored.
        list.ScrollWithinEnds(*manager.GetLevelListScroll());
    } else if (const int next = FindLevelRow(ProfileRoot::Levels().GetFirstUnfinishedLevel()); next >= 0) {
        ScrollToWholeRow(list, next);
    } else {
        // Reached when the first unfinished level has no row of its own, as when its pack is
        // locked. The position is capped at the last row: with 12 rows, position 40 becomes 11.
        const int position = ProfileRoot::Levels().GetListPosition();
        ScrollToWholeRow(list, std::min(position, static_cast<int>(rows_.size()) - 1));
    }
}

// The levels of a locked pack share one row named after the pack, so looking for any of them gives
// -1.
int LevelSelectScreen::FindLevelRow(int level) const {
    const std::string name = FormatText("Level{0}", level);
    const auto row = std::ranges::find(rows_, name, &UiElement::GetName);
    return row == rows_.end() ? -1 : static_cast<int>(row - rows_.begin());
}

void LevelSelectScreen::RefreshHeader() {
    rank_->Rebuild();
    goals_->SetBadgeVisible(ProfileRoot::Goals().HasClaimable());
    // The test is inverted here: the badge shows while the calendar has no current flags.
    dailyRewards_->SetBadgeVisible(!ProfileRoot::Calendar().GetCurrentFlags());
    album_->SetBadgeVisible(ProfileRoot::Items().HasAny());
}

void LevelSelectScreen::Rebuild() {
    RefreshHeader();
    // Ends the click and price subscriptions of the old rows before the new rows add theirs to the
    // same lifetime.
    rowLifetime_.Clear();
    rows_.clear();
    for (const auto& pack : ProfileRoot::Levels().GetPacks()) {
        // Taken before the pack adds its rows, so it is the index of the first. After the bonus
        // row and an open pack of 10 levels, the next pack starts at 11.
        firstRowOfPack_[pack.get()] = static_cast<int>(rows_.size());
        // Tested ahead of IsUnlocked, so the bonus keeps its single row whether it is open or not.
        if (pack->GetKind() == LevelPackKind::DailyBonus) {
            AddBonusRow(static_cast<const DailyBonusPack&>(*pack));
        } else if (pack->IsUnlocked()) {
            AddLevelRows(*pack);
        } else if (pack->GetKind() == LevelPackKind::Paid) {
            AddPaidRow(static_cast<const PaidLevelPack&>(*pack));
        } else {
            // The cast is unchecked and takes whatever kind is left to be a requirement pack, so a
            // new kind needs a branch of its own above.
            AddRequirementRow(static_cast<const RequirementLevelPack&>(*pack));
        }
    }
    GetList().ReplaceItems(rows_);
}

// Only collects the row; nothing reaches the list until Rebuild hands over rows_.
void LevelSelectScreen::AddRow(std::shared_ptr<ClickableControl> row, std::string name,
                               std::function<void()> action) {
    row->SetName(std::move(name));
    rowLifetime_ += row->Click.Subscribe(std::move(action));
    rows_.push_back(std::move(row));
}

void LevelSelectScreen::AddBonusRow(const DailyBonusPack& pack) {
    // The handler keeps a reference to the pack, so the pack must outlive the row. IsUnlocked is
    // asked at the tap, not when the row is built.
    AddRow(std::make_shared<LevelRowButton>(pack), "BonusLevel", [this, &pack] {
        if (pack.IsUnlocked()) GameManager::Instance->SetBonusRun(true);
        LevelChosen.Raise(pack.GetBonusLevel());
    });
}

void LevelSelectScreen::AddLevelRows(const LevelPack& pack) {
    for (int level = pack.GetFirstLevel(); level <= pack.GetLastLevel(); ++level) {
        const auto row = CreateLevelRow(level);
        // AddRow names each row it is given, so the name from CreateLevelRow is passed through
        // unchanged.
        AddRow(row, row->GetName(), [this, level] { LevelChosen.Raise(level); });
    }
}

void LevelSelectScreen::AddPaidRow(const PaidLevelPack& pack) {
    // The price subscription joins rowLifetime_ and so ends with the row at the next Rebuild.
    const std::shared_ptr<ValueButton> row = CreatePackRow(pack, rowLifetime_);
    AddRow(row, FormatText("Pack{0}", pack.GetFirstLevel()), [this, &pack] { OpenUnlockPopup(pack); });
}

void LevelSelectScreen::AddRequirementRow(const RequirementLevelPack& pack) {
    AddRow(std::make_shared<ProgressRowButton>(pack), FormatText("Pack{0}", pack.GetFirstLevel()),
           [&pack] { PlatformCommands::Instance->ShowAlert(pack.GetProgressText()); });
}

// A level chosen in the popup is raised again as this screen's own LevelChosen, so listeners, the
// scroll position's among them, treat it like a tap on a row.
void LevelSelectScreen::OpenUnlockPopup(const PaidLevelPack& pack) {
    const auto popup = std::make_shared<LevelUnlockPopup>(LevelUnlockPopup::FindFirstLocked(pack), &pack);
    lifetime_ += popup->LevelChosen.Subscribe([this](int level) { LevelChosen.Raise(level); });
    lifetime_ += OpenPopup(popup, [this] { Rebuild(); });
}

}  // namespace game
