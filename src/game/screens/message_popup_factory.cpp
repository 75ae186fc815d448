#include "game/screens/message_popup_factory.hpp"

#include "base/content_names.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/offers/product_offer_screen.hpp"
#include "game/screens/popups/delayed_close_popup.hpp"
#include "game/services/store/product_id.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

std::shared_ptr<DelayedClosePopup> MessagePopupFactory::CreateNoticePopupA() {
    return std::make_shared<DelayedClosePopup>(
        "HelpHint",
        "Drive with the arrow keys or the controls on the screen. Stop inside the marked bay, and try not to hit anything on the way!"_text,
        PopupBase::kDefaultDim);
}

std::shared_ptr<DelayedClosePopup> MessagePopupFactory::CreateNoticePopupB() {
    return std::make_shared<DelayedClosePopup>(
        "RaceHint", "Your rival is a ghost and cannot be hit. The first to park wins!"_text,
        PopupBase::kDefaultDim);
}

std::shared_ptr<ProductOfferScreen> MessagePopupFactory::CreateNumberedPopup28() {
    return std::make_shared<ProductOfferScreen>("OneLifeOffer", "Would you like another life?"_text,
                                                ProductId::kOneLife);
}

std::shared_ptr<ProductOfferScreen> MessagePopupFactory::CreateNumberedPopup29() {
    return std::make_shared<ProductOfferScreen>("ThreeLivesOffer", "Carry on with three more lives?"_text,
                                                ProductId::kThreeLives);
}

std::shared_ptr<ChoiceMessageScreen> MessagePopupFactory::CreateKeyedPopupA() {
    return std::make_shared<ChoiceMessageScreen>("Give up and go back to the menu?"_text, "MenuQuestion");
}

std::shared_ptr<ChoiceMessageScreen> MessagePopupFactory::CreateKeyedPopupB() {
    return std::make_shared<ChoiceMessageScreen>("Start this level again?"_text, "RetryQuestion");
}

std::shared_ptr<ChoiceMessageScreen> MessagePopupFactory::CreateKeyedPopupC() {
    return std::make_shared<ChoiceMessageScreen>("Skip this level? You can come back to it later."_text,
                                                 "SkipQuestion");
}

}  // namespace game
