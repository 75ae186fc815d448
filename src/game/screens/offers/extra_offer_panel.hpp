#pragma once

#include <memory>

#include "base/event.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"
#include "game/screens/offers/offer_screen_base.hpp"

namespace engine {
class TextButton;
}  // namespace engine

namespace game {

/// Offers the life that is never lost. The price is read at every showing.
class ExtraOfferPanel : public OfferScreenBase {
public:
    ExtraOfferPanel();

    Event<OfferScreenBase&> Dismissed;

    bool HandleBack() override;
    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    std::shared_ptr<TextButton> backButton_;
};

}  // namespace game
