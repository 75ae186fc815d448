/*
 * Brings the offers bubble in line with the wish, the terms and the game's activity. SetEnabled
 * only stores the wish; Refresh does the work, and also runs on each change of the GameManager and
 * each activation.
 */
#include "game/services/offers/offers_service.hpp"

#include "framework/game/game.hpp"
#include "game/core/game_manager.hpp"
#include "game/services/platform/platform_factory.hpp"
#include "game/services/terms/terms_service.hpp"

namespace game {

void OffersService::Initialize() {
    lifetime_ += GameManager::Instance->Changed.Subscribe([this] { Refresh(); });
    lifetime_ += GetGame().Activated.Subscribe([this] { Refresh(); });
}

void OffersService::Dispose() {
    lifetime_.Clear();
    if (const auto platform = std::move(platform_)) platform->Close();
}

void OffersService::SetEnabled(bool enabled) {
    wanted_ = enabled;
    Refresh();
}

void OffersService::Refresh() {
    const bool allowed = TermsService::Instance->IsCriteriaMet();
    // The platform object is not made until the terms are met, and Init precedes the first Show.
    if (!platform_ && allowed) {
        platform_ = PlatformFactory::Current().offers.Create();
        if (platform_) platform_->Init(kThemeName);
    }
    if (!platform_) return;

    const bool show = wanted_ && allowed;
    // Hiding goes ahead while the game is inactive, but showing waits: shown_ stays false, so the
    // next activation tries again.
    if (show == shown_ || (show && !GetGame().IsActive())) return;
    shown_ = show;
    if (show) {
        platform_->Show();
    } else {
        platform_->Hide();
    }
}

}  // namespace game
