#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
class ImageElement;
class Label;
class TextButton;
}  // namespace engine

namespace game {

/// What the offers share: a dim backdrop, a white frame and a buy button that shows a price. An offer only
/// reports; its owner closes it and does the buying.
class OfferScreenBase : public UiElement, public IFocusGrid, public IBackHandler {
public:
    Event<OfferScreenBase&> BuyPressed;

    UiElement* GetFocusedElement() override;

protected:
    /// From the frame's bottom edge to the buttons'.
    static constexpr float kButtonInset = 15;
    // Places for buttons, as shares of the frame's width.
    static constexpr float kLeft = 0.25f;
    static constexpr float kMiddle = 0.5f;
    static constexpr float kRight = 0.75f;

    explicit OfferScreenBase(std::string name);

    UiElement& GetFrame() const { return *frame_; }
    const std::shared_ptr<TextButton>& GetBuyButton() const { return buyButton_; }
    /// Adds the back tab to the top-left corner of the screen.
    std::shared_ptr<TextButton> AddBackButton(Event<OfferScreenBase&>& dismissed);
    /// Adds a wrapped text at the top of the frame.
    std::shared_ptr<Label> AddMessage(std::string_view textKey);
    /// Adds a picture on a coloured backdrop in the middle of the frame.
    std::shared_ptr<ImageElement> AddPicture(std::string_view region);
    /// Stands a button on the frame's bottom edge, centred at that share of its width.
    void PlaceButton(UiElement& button, float share) const;
    /// Puts a price with its currency's icon on the buy button, in place of any earlier one.
    void ShowPrice(std::string_view text, std::string_view iconRegion, float iconScale);
    /// ShowPrice with what the store asks for the product now.
    void ShowCoinPrice(int productId);

private:
    UiElementPtr frame_;
    std::shared_ptr<TextButton> buyButton_;
    UiElementPtr pricePanel_;
};

}  // namespace game
