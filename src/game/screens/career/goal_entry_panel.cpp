/*
 * Lays out one goal as a panel with its text and reward, and a button beside it where there is
 * something to press. Everything is read from the goal in the constructor, so a changed goal needs
 * a new panel. Clicks leave as ClaimClicked or GoClicked without naming the goal, which the
 * subscriber has to know.
 */
#include "game/screens/career/goal_entry_panel.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/money_text.hpp"
#include "game/progression/goals/goal_condition.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kGap = 12;
constexpr float kMargin = 18;
constexpr float kRewardWidth = 140;
constexpr float kAmountGap = 8;
constexpr float kRewardIconSide = 60;
constexpr float kProgressHeight = 24;

/// These are met along the way, in no particular place.
bool LeadsNowhere(const GoalCondition& goal) {
    return goal.GetKind() == GoalKind::Amount || goal.GetKind() == GoalKind::Final;
}

void AddReward(UiElement& panel, const Reward& reward) {
    const auto icon = panel.Add<ImageElement>(reward.GetIcon());
    icon->FitToSize(kRewardIconSide, kRewardIconSide);
    MiddleLeft(panel.GetWidth() - kRewardWidth, panel.GetHeight() / 2).Apply(*icon);
    AddRawLabel(panel, MoneyText(reward.GetAmount()),
                MiddleLeft(icon->GetRight() + kAmountGap, panel.GetHeight() / 2),
                {UiStyle::ValueFont, UiStyle::TextColor, kRewardWidth - kRewardIconSide - kAmountGap - kGap});
}

}  // namespace

GoalEntryPanel::GoalEntryPanel(const GoalCondition& goal) : UiElement("Goal") {
    const Vector2 size = UiStyle::GoalPanelSize;
    // Includes the button's room even when there is no button, so all entries are equally wide.
    SetSize(size.x + kGap + UiStyle::GoalButtonSize.x, size.y);
    // A completed goal can always be claimed, whatever its kind. An open one gets a button only if
    // there is somewhere to go; otherwise the panel fills the whole width.
    const bool hasButton = goal.IsCompleted() || !LeadsNowhere(goal);
    const auto panel = AddChild(UiStyle::CreatePanel(hasButton ? size : GetSize(), UiStyle::GoalPanelColor));

    const float textWidth = panel->GetWidth() - kRewardWidth - 2 * kMargin;
    float textHeight = size.y - kGap;
    if (const auto progress = goal.GetProgressText()) {
        // The progress line takes its height from the bottom of the text. In a panel 100 high, 88
        // becomes 64, and the line starts at 64.
        textHeight -= kProgressHeight;
        AddRawLabel(*panel, *progress, TopLeft(kMargin, textHeight),
                    {UiStyle::CaptionFont, goal.IsCompleted() ? UiStyle::GreenButtonPressedColor
                                                              : UiStyle::BlueButtonPressedColor});
    }
    // In that panel the description is centred at (64 + 12) / 2 = 38 with a progress line, and at
    // 50, the exact middle, without one.
    AddRawLabel(*panel, goal.GetDescription(), MiddleLeft(kMargin, (textHeight + kGap) / 2),
                {UiStyle::LabelFont, UiStyle::TextColor, textWidth, textHeight});
    AddReward(*panel, goal.GetReward());
    if (hasButton) AddButton(goal);
}

void GoalEntryPanel::AddButton(const GoalCondition& goal) {
    const Vector2 size = UiStyle::GoalButtonSize;
    const bool done = goal.IsCompleted();
    const auto button =
        done ? UiStyle::CreateGreenTextButtonSized("Claim"_text, UiStyle::TitleFont, size.x, size.y, "Claim")
             : UiStyle::CreateBlueTextButtonSized("Go"_text, UiStyle::TitleFont, size.x, size.y, "Go");
    AddAt(*this, button, TopRight(GetWidth(), 0));
    // Captures whether the goal was done, not the goal itself, so the label and the event always
    // match.
    lifetime_ += button->Click.Subscribe([this, done] { (done ? ClaimClicked : GoClicked).Raise(); });
}

}  // namespace game
