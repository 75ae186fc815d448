#pragma once

#include <memory>

#include "base/lifetime.hpp"
#include "game/prelude.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {

class LoadingScreen;

/// Covers the screen while the store is busy. After a while a tap gives up the wait.
class PurchaseProgressObserver final : public IPurchaseProgressObserver {
public:
    void Begin() override;
    void End() override;

private:
    void OnTappedAway();

    std::shared_ptr<LoadingScreen> screen_;
    Lifetime waiting_;
};

}  // namespace game
