#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/ui/cards/card_panel.hpp"

namespace game {

class IconTextPanel;

/// A store card for an amount of currency: the amount, a picture, and a button with the price.
class StyledDialogFrame : public CardPanel {
public:
    /// `smallIcon` puts a gem before the amount, else a coin.
    StyledDialogFrame(std::string name, std::string_view pictureRegion, bool smallIcon);

    Event<StyledDialogFrame&> ButtonClicked;

    void SetContent(std::string_view buttonText, int amount);
    const std::shared_ptr<TextButton>& GetButton() const { return button_; }

private:
    std::shared_ptr<TextButton> button_;
    std::shared_ptr<IconTextPanel> amountLine_;
};

}  // namespace game
