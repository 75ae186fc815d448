#pragma once

#include "base/event.hpp"
#include "game/prelude.hpp"
#include "game/screens/popups/dialog_popup.hpp"

namespace game {

/// Says what logging in to the social network is good for. Agreeing raises Confirmed and then Closed.
class SocialLoginPopup final : public DialogPopup {
public:
    SocialLoginPopup();

    Event<> Confirmed;
};

}  // namespace game
