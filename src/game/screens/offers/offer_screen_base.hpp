#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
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

    explicit OfferScreenBase(std::string name);

    UiElement& GetFrame() const { return *frame_; }
    const std::shared_ptr<TextButton>& GetBuyButton() const { return buyButton_; }
    /// Adds the back tab to the top-left corner of the screen.
    std::shared_ptr<TextButton> AddBackButton(Event<OfferScreenBase&>& dismissed);
    /// Adds a wrapped text to the frame, centred between two heights.
    std::shared_ptr<Label> AddMessage(std::string_view textKey, float top, float bottom);
    /// Stands a button on the frame's bottom edge, centred at that share of its width.
    void PlaceButton(UiElement& button, float share) const;
    /// Puts a price with its currency's icon on the buy button, in place of any earlier one.
    void ShowPrice(std::string_view text, std::string_view iconRegion, float iconScale = 1);

private:
    UiElementPtr frame_;
    std::shared_ptr<TextButton> buyButton_;
    UiElementPtr pricePanel_;
};

}  // namespace game
