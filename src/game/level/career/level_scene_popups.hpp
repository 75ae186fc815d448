/*
 * Gathers the menus, questions and offers of a career level in one object. The member initializers
 * build all of them when it is created, so each one exists before WireMenus subscribes to it.
 */
#pragma once

#include <memory>

#include "game/level/career/level_scene.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/level/level_overlay_screen.hpp"
#include "game/screens/level/object_info_popup.hpp"
#include "game/screens/level/out_of_lives_popup.hpp"
#include "game/screens/level/pause_screen.hpp"
#include "game/screens/message_popup_factory.hpp"
#include "game/screens/offers/extra_access_gate.hpp"
#include "game/screens/offers/extra_offer_panel.hpp"
#include "game/screens/offers/product_offer_screen.hpp"

namespace game {

// The shared pointers keep a popup alive after it is closed, so the same object can be shown again
// with its subscriptions still in place.
struct LevelScene::Popups {
    std::shared_ptr<PauseScreen> pause = std::make_shared<PauseScreen>();
    std::shared_ptr<OutOfLivesPopup> outOfLives = std::make_shared<OutOfLivesPopup>();
    std::shared_ptr<LevelOverlayScreen> crash = std::make_shared<LevelOverlayScreen>();
    // WireQuestion gives these three the same pattern: an action of their own on yes, the last
    // menu on no.
    std::shared_ptr<ChoiceMessageScreen> askMenu = MessagePopupFactory::CreateKeyedPopupA();
    std::shared_ptr<ChoiceMessageScreen> askRetry = MessagePopupFactory::CreateKeyedPopupB();
    std::shared_ptr<ChoiceMessageScreen> askSkip = MessagePopupFactory::CreateKeyedPopupC();
    std::shared_ptr<ProductOfferScreen> oneLifeOffer = MessagePopupFactory::CreateNumberedPopup28();
    std::shared_ptr<ProductOfferScreen> threeLivesOffer = MessagePopupFactory::CreateNumberedPopup29();
    std::shared_ptr<ExtraOfferPanel> extraOffer = std::make_shared<ExtraOfferPanel>();
    std::shared_ptr<ObjectInfoPopup> tokensSpent = std::make_shared<ObjectInfoPopup>();
    ExtraAccessGate gate;
};

}  // namespace game
