#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/prelude.hpp"
#include "game/screens/offers/offer_screen_base.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

/// Offers lives for coins, and a single life for a video when there is one. The price is read at every
/// showing.
class ProductOfferScreen : public OfferScreenBase {
public:
    ProductOfferScreen(std::string name, std::string_view messageKey, int productId);

    Event<OfferScreenBase&> Dismissed;

    int GetProductId() const { return productId_; }

    bool HandleBack() override;
    FocusGrid GetGrid() override;

private:
    void RefreshPrice();
    void LayoutButtons();

    int productId_;
    std::shared_ptr<TextButton> backButton_;
    std::shared_ptr<TextButton> placementButton_;
};

}  // namespace game
