#pragma once

#include <string>

#include "engine/ui/controls/nine_patch_panel.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {

/// The tall white frame that store, car and race cards are built on.
class CardPanel : public NinePatchPanel {
protected:
    CardPanel(Vector2 size, Color color, std::string name);

    /// Dark text that keeps clear of the card's sides; with a height it wraps.
    TextStyle DarkText(const char* font, float maxHeight = 0) const;
    float GetMiddle() const { return GetWidth() / 2; }
};

}  // namespace game
