#pragma once

#include <memory>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/prelude.hpp"
#include "game/screens/offers/offer_screen_base.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

/// Offers, for coins, to show the way to the bay. The price is read at every showing.
class Product31OfferScreen : public OfferScreenBase {
public:
    Product31OfferScreen();

    Event<OfferScreenBase&> Dismissed;

    bool HandleBack() override;
    FocusGrid GetGrid() override;

private:
    std::shared_ptr<TextButton> backButton_;
};

}  // namespace game
