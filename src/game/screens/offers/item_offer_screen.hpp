#pragma once

#include <memory>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/prelude.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/screens/offers/offer_screen_base.hpp"

namespace engine {
class ImageElement;
class Label;
class TextButton;
}  // namespace engine

namespace game {

/// Asks whether to buy a prize box for gems.
class ItemOfferScreen : public OfferScreenBase {
public:
    /// The mode chooses the wording.
    explicit ItemOfferScreen(bool directMode);

    Event<OfferScreenBase&> DeclinePressed;

    void SetItem(ItemKind kind);

    bool HandleBack() override;
    FocusGrid GetGrid() override;

private:
    bool directMode_;
    std::shared_ptr<TextButton> declineButton_;
    std::shared_ptr<Label> messageLabel_;
    std::shared_ptr<ImageElement> picture_;
};

}  // namespace game
