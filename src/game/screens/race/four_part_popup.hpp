#pragma once

#include <deque>

#include "base/lifetime.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

/// The countdown before a race: 3, 2, 1, GO. It starts when it is shown and raises Closed once.
class FourPartPopup : public PopupBase {
public:
    FourPartPopup();

    /// Ends the countdown early.
    void HidePartsAndClose();

private:
    void HideParts();
    void ShowNext();
    void OnPartShown();
    void FadeOut(UiElement& part);

    std::deque<UiElementPtr> parts_;
    bool closed_ = false;
    /// The tweens and timers of the picture on the screen.
    Lifetime steps_;
};

}  // namespace game
