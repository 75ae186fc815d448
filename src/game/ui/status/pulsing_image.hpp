#pragma once

#include "engine/ui/controls/image_button.hpp"
#include "game/prelude.hpp"

namespace game {

/// The sale sticker: a button that breathes, and flashes every few seconds.
class PulsingImage final : public ImageButton {
public:
    PulsingImage();

    /// Ends the flashes; the breathing goes on.
    void StopPulse() { flashTimer_ = {}; }

private:
    void PlayFlash();

    UiElementPtr flash_;
    Subscription flashTimer_;
};

}  // namespace game
