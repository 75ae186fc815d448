#pragma once

#include <memory>

#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

/// Asks for a rating. Rating and refusing both end the questions; the next save keeps that.
class RatePromptPopup : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    RatePromptPopup();

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    void OnFollowClicked();
    void OnRefuseClicked();

    std::shared_ptr<TextButton> leftButton_;
    std::shared_ptr<TextButton> middleButton_;
    std::shared_ptr<TextButton> rightButton_;
};

}  // namespace game
