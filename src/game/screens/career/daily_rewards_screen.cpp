/*
 * Shows the month's rewards as rows of day buttons beside a panel of those that come next. The
 * constructor fixes the column counts from the room there is, and each showing refreshes the
 * calendar, rebuilds both parts and scrolls to the current day. A tap on any day opens a popup
 * with its reward, and a tap on the current unclaimed day claims it first. Rows share one column
 * number, which OnShown sets to the current day's.
 */
#include "game/screens/career/daily_rewards_screen.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/save_coordinator.hpp"
#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/screens/menu/focus_row.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/screens/popups/content_popup.hpp"
#include "game/screens/popups/open_popup.hpp"
#include "game/ui/status/calendar_day_button.hpp"
#include "game/ui/status/calendar_day_frame.hpp"
#include "game/ui/status/leaderboard_status_panel.hpp"
#include "game/ui/status/social_status_panel.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr int kUpcomingCount = 5;
constexpr Color kSidePanelColor{52, 34, 49};
// Units.
constexpr float kGap = 12;
constexpr float kSidePadding = 16;
constexpr float kHeadingHeight = 56;
constexpr float kListSlack = 24;

/// Two columns of coming rewards, or three where the screen is too short for their three rows. The last
/// cell holds the line that says how they are had.
int UpcomingColumns(float panelHeight) {
    constexpr int kCells = kUpcomingCount + 1;
    // Halves the cells and rounds up, so six cells make three rows.
    constexpr int kTallRows = (kCells + 1) / 2;
    const float tallHeight = kHeadingHeight + kTallRows * (UiStyle::CalendarDaySize.y + kGap);
    return panelHeight >= tallHeight ? 2 : 3;
}

// Each column brings a gap, the last of which is taken off before the padding is added on both
// sides. Two columns of days 100 wide would need 2 * 112 - 12 + 32 = 244 units.
float SideWidth(int columns) {
    return static_cast<float>(columns) * (UiStyle::CalendarDaySize.x + kGap) - kGap + 2 * kSidePadding;
}

}  // namespace

DailyRewardsScreen::DailyRewardsScreen() : MenuScreenBase(ScreenNames::kDailyRewards, "Daily rewards"_text) {
    social_ = AddToHeader(std::make_shared<SocialStatusPanel>(true, SocialButtonStyle::Captioned));
    AddToHeader(std::make_shared<LeaderboardStatusPanel>());

    const float margin = UiStyle::ListMargin;
    const float sideHeight = GetContent().GetHeight() - 2 * margin;
    // The order matters: the height decides the side panel's columns, these decide its width, and
    // the month gets what is left.
    upcomingColumns_ = UpcomingColumns(sideHeight);
    const float monthWidth = GetWidth() - SideWidth(upcomingColumns_) - margin;
    // The cast rounds down to whole days: with days 100 wide, a month of 700 units gives 676 /
    // 112, so 6. OnShown divides by this number, so there must be room for at least one day.
    columns_ = static_cast<int>((monthWidth - kListSlack) / (UiStyle::CalendarDaySize.x + kGap));
    AddList(Orientation::Vertical, monthWidth);
    upcoming_ =
        AddAt(GetContent(), UiStyle::CreatePanel(SideWidth(upcomingColumns_), sideHeight, kSidePanelColor),
              TopLeft(monthWidth, margin));
}

void DailyRewardsScreen::UnloadContent() {
    social_->Release();
    MenuScreenBase::UnloadContent();
}

void DailyRewardsScreen::OnShown() {
    DailyRewardCalendar& calendar = ProfileRoot::Calendar();
    // Comes first, because both rebuilds and the index below read the calendar.
    calendar.Refresh();
    RebuildMonth();
    RebuildUpcoming();
    *column_ = calendar.GetIndex() % columns_;
    // Needs the rows from RebuildMonth. With four columns, index 9 is in row 2, column 1, both
    // counted from zero.
    GetList().ScrollToItem(calendar.GetIndex() / columns_);
}

void DailyRewardsScreen::RebuildMonth() {
    const DailyRewardCalendar& calendar = ProfileRoot::Calendar();
    std::vector<UiElementPtr> days;
    for (const auto& reward : calendar.GetRewards()) {
        const auto day = std::make_shared<CalendarDayButton>(reward);
        const bool today = calendar.IsCurrent(*reward);
        // The number is the place in the month and counts today as well, so the day after today
        // does not reuse a number.
        day->SetName(today ? "Today" : FormatText("Day{0}", days.size() + 1));
        day->SetMarkerVisible(today && !reward->IsClaimed());
        // The handler keeps its own share of the reward, which therefore stays alive while the
        // subscription does.
        lifetime_ += day->Click.Subscribe([this, reward] { OnDayTapped(reward); });
        days.push_back(day);
    }

    const Vector2 rowSize{(UiStyle::CalendarDaySize.x + kGap) * static_cast<float>(columns_) - kGap,
                          UiStyle::CalendarDaySize.y};
    std::vector<UiElementPtr> rows;
    for (auto first = days.begin(); first != days.end();) {
        // The last row takes what remains: 31 days in seven columns make four full rows and one of
        // three. Its size stays that of a full row.
        const auto last = first + std::min<std::ptrdiff_t>(columns_, days.end() - first);
        const auto row = std::make_shared<FocusRow>(rowSize, column_);
        row->SetCells({first, last}, kGap);
        rows.push_back(row);
        first = last;
    }
    GetList().ReplaceItems(rows);
}

void DailyRewardsScreen::RebuildUpcoming() {
    // Removes the heading and the note too, as both are added again below.
    upcoming_->RemoveAllChildren();
    const float width = upcoming_->GetWidth();
    AddLabel(*upcoming_, "Coming up"_text, Centred(width / 2, kHeadingHeight / 2),
             {UiStyle::LabelFont, Color::White, width - 2 * kGap});
    std::vector<UiElementPtr> frames;
    for (const auto& reward : ProfileRoot::Calendar().GetUpcoming(kUpcomingCount)) {
        frames.push_back(upcoming_->Add<CalendarDayFrame>(*reward));
    }
    ArrangeGrid(frames, upcomingColumns_, {kGap, kGap}, TopCentre(width / 2, kHeadingHeight));
    // The sixth cell says how they are had.
    const UiElement& last = *frames.back();
    // Placed one cell to the right of the last frame, so there must be at least one. Filled row by
    // row, five frames end in the first of two columns or the second of three, and either way the
    // next cell is free.
    AddLabel(*upcoming_, "Come back every day for more!"_text,
             Centred(last.GetCentreX() + last.GetWidth() + kGap, last.GetCentreY()),
             {UiStyle::CaptionFont, UiStyle::MutedColor, last.GetWidth() - kGap, last.GetHeight()});
}

void DailyRewardsScreen::OnDayTapped(const std::shared_ptr<Reward>& reward) {
    DailyRewardCalendar& calendar = ProfileRoot::Calendar();
    const char* title = reward->IsClaimed() ? "Already claimed"_text : "Still to come"_text;
    // A copy, because the tick of a claimed day would hide what the player has just been given.
    const std::shared_ptr<Reward> shown = reward->IsClaimed() ? reward : reward->Clone();
    // The title and the shown reward were chosen before this, from the state before the claim.
    // Here the title is replaced, while the copy stays unclaimed.
    if (calendar.IsCurrent(*reward) && !reward->IsClaimed()) {
        // Lives to the end of the block, so it spans the claim, the save and the rebuild.
        const SaveHold hold;
        calendar.ClaimEntry(*reward);
        GameManager::Instance->Save("daily reward claimed");
        AudioManager::Instance->Play(SoundNames::kCardPrize);
        title = "Today's reward is yours!"_text;
        // Makes the buttons anew from the changed calendar, which takes the marker off today.
        RebuildMonth();
    }
    const auto popup = std::make_shared<ContentPopup>();
    popup->SetContent(*shown, title);
    lifetime_ += OpenPopup(popup);
}

}  // namespace game
