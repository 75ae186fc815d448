#pragma once

#include <set>

#include "base/lifetime.hpp"
#include "game/services/store/store_platform.hpp"

namespace game {

/// The store of a platform that has none: it quotes the list prices and lets every payment succeed.
/// It answers on the next frame and remembers what was bought only while the game runs.
class SimulatedStoreBackend final : public StorePlatform {
public:
    void Restore() override;
    bool IsAvailable() const override { return true; }
    void Purchase(const std::string& key) override;
    bool CanMakePayments() const override { return true; }
    void RequestProducts(const std::vector<std::string>& keys,
                         const std::vector<const StoreCatalogItem*>& consumables) override;
    bool Finish(const std::string& /*transactionId*/) override { return true; }
    bool IsOpen(const std::string& /*transactionId*/) override { return false; }

private:
    std::set<std::string> consumableKeys_;
    std::set<std::string> ownedKeys_;
    Lifetime lifetime_;
};

}  // namespace game
