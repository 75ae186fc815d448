/*
 * Puts a copy of a button where the caller says the real one stands, makes it the prompt element,
 * and adds a pointer and two lines of text.
 */
#include "game/screens/hints/control_hint_popup.hpp"

#include <memory>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/hints/hint_lines.hpp"

namespace game {

ControlHintPopup::ControlHintPopup(float x, float y) : DelayedClosePopup("ControlHintPopup") {
    const auto copy = std::make_shared<ImageButton>("action_button"_region, "", "ShowTarget");
    copy->SetPosition(x, y);
    SetPromptElement(copy);
    const bool mirrored = GameManager::Instance->GetSettings().mirroredControls;
    // The side of the pointer follows the player's setting for mirrored controls.
    AttachPointer(mirrored ? PointerDirection::Right : PointerDirection::Left);
    AddHintLines(*this, {"Not sure where to go?"_text, "Tap this button to be shown the way."_text});
}

}  // namespace game
