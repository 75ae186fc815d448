/*
 * Hangs a badge on the action button and fills its label from the game manager's free-use state.
 * Nothing here subscribes to changes, so the owner has to call Refresh when the count or the state
 * moves.
 */
#include "game/ui/buttons/counter_badge_button.hpp"

#include <string>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/controls/control_helpers.hpp"

namespace game {
namespace {

constexpr float kButtonScale = 0.5f;
constexpr int kLargestShownCount = 100;
/// Also the widest text, which gives the label its size.
constexpr char kManyText[] = "99+";

}  // namespace

CounterBadgeButton::CounterBadgeButton()
    : ImageButton("action_button"_region, "action_button"_region, "ActionButton") {
    // Read before SetScale replaces it, as the button's own scale is one factor of the product
    // that button, badge and text share.
    const float scale = GetScale() * kButtonScale * ControlScale();
    SetScale(scale);

    badge_ = AddScaledImage(*this, "counter_badge"_region, scale);
    badge_->SetPositionAnchored(GetWidth(), 0, Anchor::Far, Anchor::Near);

    count_ = badge_->Add<Label>("label"_font, kManyText);
    count_->SetScale(scale);
    count_->SetAlignment(TextAlignment::Centre, TextAlignment::Centre);
    count_->CentreInParent();
    // Replaces the measuring text at once, which means that the game manager must exist before the
    // button is made.
    Refresh();
}

void CounterBadgeButton::Refresh() {
    // Read in every state, but it matters for Counted alone.
    const int count = GameManager::Instance->GetFreeUseCount();
    switch (GameManager::Instance->GetFreeUseState()) {
        case FreeUseState::Unlimited: return badge_->SetVisible(false);
        case FreeUseState::ThisLevel: return count_->SetText("OK"_text);
        case FreeUseState::Counted:
            return count_->SetRawText(count > kLargestShownCount ? kManyText : std::to_string(count));
        case FreeUseState::None: return count_->SetRawText("+");
    }
}

}  // namespace game
