/*
 * Shows an icon with a pointer and three lines of text, and lays a separate tap area over it as
 * the prompt element.
 */
#include "game/screens/hints/extra_hint_popup.hpp"

#include <memory>

#include "base/content_names.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/screens/hints/hint_lines.hpp"
#include "game/ui/style/placement.hpp"

namespace game {

ExtraHintPopup::ExtraHintPopup(float x, float y) : DelayedClosePopup("ExtraHintPopup") {
    const auto icon = AddImage(*this, "life_extra"_region, TopLeft(x, y));

    // The tap area starts out on the icon, so that the pointer stands there.
    const auto tapArea = std::make_shared<ImageButton>("TapArea");
    tapArea->SetSize(icon->GetSize());
    tapArea->SetPosition(x, y);
    SetPromptElement(tapArea);
    // Has to follow SetPromptElement and come before the delayed prompt, while the tap area still
    // has the icon's place and size.
    AttachPointer(PointerDirection::Up);

    AddHintLines(*this, {"This life is never lost."_text, "However you bump, you can drive on."_text,
                         "It is yours for this level."_text});
    AddDelayedPrompt();
}

}  // namespace game
