/*
 * Draws a reward's picture, amount and claimed state on a coloured panel. Everything is read from
 * the reward and the calendar during construction, so a later change needs a new frame. The order
 * of the steps matters, as the cover and tick of a claimed day are added after the rest.
 */
#include "game/ui/status/calendar_day_frame.hpp"

#include <string>

#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

constexpr float kGap = 5;
constexpr Vector2 kBadgeTextCentre{25, 20};
constexpr float kBadgeTextWidth = 48;
constexpr float kClaimedDim = 0.5f;

}  // namespace

CalendarDayFrame::CalendarDayFrame(const Reward& reward)
    : NinePatchPanel(UiStyle::PanelRegion, UiStyle::CalendarDaySize.x, UiStyle::CalendarDaySize.y,
                     UiStyle::PanelBorder, GetDayColor(reward)) {
    const auto icon = AddImage(*this, reward.GetIcon(), CentredIn(*this));
    if (const auto* car = dynamic_cast<const CarReward*>(&reward)) {
        icon->SetRegion(car->GetImage());
        // The car's image may differ in size from the icon it replaces, so it is centred anew.
        icon->CentreInParent();
    }

    // Coins show their amount above the icon, which moves down to make room. Other rewards get a
    // badge unless the amount is 1: 3 gives "×3".
    if (reward.GetKind() == RewardKind::Coins) {
        const auto amount =
            AddCoinAmount(*this, std::to_string(reward.GetAmount()), TopCentre(GetWidth() / 2, kGap),
                          {UiStyle::LabelFont, UiStyle::Shade, GetWidth() - 2 * kGap});
        icon->SetY(amount->GetBottom() + kGap);
    } else if (reward.GetAmount() != 1) {
        const auto badge = AddImage(*this, "calendar_badge"_region, {});
        AddRawLabel(*badge, "×" + std::to_string(reward.GetAmount()), Centred(kBadgeTextCentre),
                    {UiStyle::LabelFont, Color::White, kBadgeTextWidth});
    }
    if (reward.GetKind() == RewardKind::CounterB)
        AddImage(*icon, "calendar_overlay"_region, CentredIn(*icon));

    if (reward.IsClaimed()) {
        // The half-opaque cover goes on before the tick, so that it dims the reward and not the
        // tick.
        AddChild(UiStyle::CreatePanel(GetSize(), UiStyle::CalendarFrameColor))->SetOpacity(kClaimedDim);
        AddImage(*this, "calendar_tick"_region, CentredIn(*this))->SetName("Tick");
    }
}

Color CalendarDayFrame::GetDayColor(const Reward& reward) {
    // Claimed is tested first, so today's reward loses the current colour once it is claimed.
    if (reward.IsClaimed()) return UiStyle::CalendarClaimedColor;
    return ProfileRoot::Calendar().IsCurrent(reward) ? UiStyle::CalendarCurrentColor : UiStyle::CalendarColor;
}

}  // namespace game
