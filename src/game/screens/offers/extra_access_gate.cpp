#include "game/screens/offers/extra_access_gate.hpp"

#include "engine/core/engine_services.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/offers/product31_offer_screen.hpp"

namespace game {

ExtraAccessGate::ExtraAccessGate() : offerPanel_(std::make_shared<Product31OfferScreen>()) {
    lifetime_ += offerPanel_->BuyPressed.Subscribe([this] {
        EngineServices::UiHost->Close(offerPanel_);
        BuyRequested.Raise();
    });
    lifetime_ += offerPanel_->Dismissed.Subscribe([this] {
        EngineServices::UiHost->Close(offerPanel_);
        Finished.Raise(false);
    });
}

void ExtraAccessGate::Request() {
    GameManager& manager = *GameManager::Instance;
    switch (manager.GetFreeUseState()) {
        case FreeUseState::Counted: manager.SetFreeUseCount(manager.GetFreeUseCount() - 1); [[fallthrough]];
        case FreeUseState::Unlimited:
        case FreeUseState::ThisLevel: Finished.Raise(true); break;
        case FreeUseState::None: EngineServices::UiHost->Show(offerPanel_); break;
    }
}

void ExtraAccessGate::Release() {
    lifetime_.Clear();
    offerPanel_.reset();
}

}  // namespace game
