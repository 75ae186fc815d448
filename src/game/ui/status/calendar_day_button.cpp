/*
 * Wraps a CalendarDayFrame in a button and puts a marker in its top right corner if the reward is
 * current and unclaimed. That is decided once, during construction; afterwards SetMarkerVisible
 * can only hide or show a marker that was made.
 */
#include "game/ui/status/calendar_day_button.hpp"

#include <utility>

#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/ui/status/calendar_day_frame.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

constexpr float kMarkerInset = 5;

}  // namespace

CalendarDayButton::CalendarDayButton(std::shared_ptr<Reward> reward)
    : StyledButton(UiStyle::CalendarColor, UiStyle::CalendarColor, UiStyle::CalendarDaySize) {
    Add<CalendarDayFrame>(*reward);
    if (ProfileRoot::Calendar().IsCurrent(*reward) && !reward->IsClaimed()) {
        marker_ = AddImage(*this, "calendar_marker"_region, Centred(GetWidth() - kMarkerInset, kMarkerInset));
        marker_->SetName("TodayMarker");
    }
    // The pointer is moved last, since the lines above still read the reward.
    SetTag(std::move(reward));
}

void CalendarDayButton::SetMarkerVisible(bool visible) {
    if (marker_) marker_->SetVisible(visible);
}

}  // namespace game
