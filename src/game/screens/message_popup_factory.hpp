#pragma once

#include <memory>

#include "game/prelude.hpp"

namespace game {

class ChoiceMessageScreen;
class DelayedClosePopup;
class ProductOfferScreen;

/// The ready-made hints, offers and questions of the level scenes.
struct MessagePopupFactory {
    /// How to drive, before the first level.
    static std::shared_ptr<DelayedClosePopup> CreateNoticePopupA();
    /// What a race is about.
    static std::shared_ptr<DelayedClosePopup> CreateNoticePopupB();

    /// One more life.
    static std::shared_ptr<ProductOfferScreen> CreateNumberedPopup28();
    /// Three more lives.
    static std::shared_ptr<ProductOfferScreen> CreateNumberedPopup29();

    /// Leave for the menu?
    static std::shared_ptr<ChoiceMessageScreen> CreateKeyedPopupA();
    /// Start the level again?
    static std::shared_ptr<ChoiceMessageScreen> CreateKeyedPopupB();
    /// Skip to the next level?
    static std::shared_ptr<ChoiceMessageScreen> CreateKeyedPopupC();
};

}  // namespace game
