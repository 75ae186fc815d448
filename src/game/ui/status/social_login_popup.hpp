#pragma once

#include <memory>

#include "engine/ui/controls/text_button.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

/// Says what logging in to the social network is good for, and asks whether to.
class SocialLoginPopup final : public PopupBase, public IFocusGrid, public IBackHandler {
public:
    SocialLoginPopup();

    /// Comes before Closed; declining raises only Closed.
    Event<> Confirmed;

    FocusGrid GetGrid() override { return {{decline_, confirm_}}; }
    UiElement* GetFocusedElement() override { return confirm_.get(); }
    bool HandleBack() override;

private:
    std::shared_ptr<TextButton> decline_;
    std::shared_ptr<TextButton> confirm_;
};

}  // namespace game
