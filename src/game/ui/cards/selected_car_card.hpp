#pragma once

#include <memory>

#include "game/ui/cards/card_panel.hpp"

namespace game {

class CarPicture;

/// The car selected for races, with a button to change it. It follows the catalogue.
class SelectedCarCard final : public CardPanel {
public:
    SelectedCarCard();

    Event<> ButtonClicked;

    void Refresh();
    /// Stops following the catalogue.
    void Release() { following_ = {}; }
    const std::shared_ptr<TextButton>& GetButton() const { return button_; }

private:
    std::shared_ptr<CarPicture> picture_;
    std::shared_ptr<TextButton> button_;
    Subscription following_;
};

}  // namespace game
