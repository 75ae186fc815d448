/*
 * Rebuilds a piece of the level's panel inside a popup: a copy of the plus button with the
 * remaining lives to its right. The copy is the prompt element, and a pointer and three lines of
 * text explain it.
 */
#include "game/screens/hints/lives_hint_popup.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/hints/hint_lines.hpp"
#include "game/screens/level/in_level_panel.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

/// The hint comes after the first life was lost.
constexpr int kLivesShown = GameManager::BaseLives - 1;

}  // namespace

LivesHintPopup::LivesHintPopup(float x, float y) : DelayedClosePopup("LivesHintPopup") {
    const auto copy = UiStyle::CreateIconButton();
    copy->SetName("MoreLives");
    copy->SetPosition(x, y);
    SetPromptElement(copy);

    const bool lastIsKept = GameManager::Instance->GetPurchaseState().extraUnlock;
    // Runs along the row: an icon starts one gap to the right of the previous right edge, the
    // first one beside the button.
    float left = copy->GetRight();
    for (int i = 1; i <= kLivesShown; ++i) {
        // The last icon is the rightmost, which is where InLevelPanel shows the life that is kept.
        const char* region = i == kLivesShown && lastIsKept ? "life_extra"_region : "life"_region;
        left = AddImage(*this, region, MiddleLeft(left + InLevelPanel::kLifeIconGap, copy->GetCentreY()))
                   ->GetRight();
    }
    AttachPointer(PointerDirection::Up);
    AddHintLines(*this,
                 {"Ouch! Every bump costs a life."_text, "Finish with five lives for the top grade."_text,
                  "Tap the plus: this one is free!"_text});
}

}  // namespace game
