/*
 * Carries the game's calls for ads, analytics and configuration to the host's wrapper.
 * CreateWrapper makes the wrapper and subscribes to its events; the one-line methods just forward
 * to it. Closed ads, watched videos and verified purchases come back as events, while the arrival
 * of a configuration is merely logged, so GameConfiguration has to be asked for it.
 */
#pragma once

#include <optional>

#include "game/services/ads/fuse_platform.hpp"
#include "platform/wrappers/wux_fuse_wrapper.hpp"

namespace game {

/// Advertising, analytics and the remote configuration on the host. `CreateWrapper` comes first.
class FuseIOS final : public FusePlatform {
public:
    /// Whether the purchase is genuine, its transaction and the transaction that this one repeats.
    Event<bool, const std::string& /*transactionId*/, const std::string& /*originalTransactionId*/>
        PurchaseVerified;

    void CreateWrapper() override;
    void StartSession(const std::string& apiKey) override { wrapper_->StartSession(apiKey); }
    bool IsSessionStarted() override { return wrapper_->IsSessionStarted(); }
    std::optional<std::map<std::string, std::string>> GameConfiguration() override;

    void ShowAd(const std::string& zone) override { wrapper_->DisplayAdForZone(zone); }
    bool IsAdAvailable(const std::string& zone) override { return wrapper_->IsAdAvailableForZone(zone); }
    void DisplayNotifications() override { wrapper_->DisplayNotifications(); }

    void RegisterCurrency(CurrencyType type, int balance) override {
        // The wrapper takes a plain number, so renumbering CurrencyType would change what is
        // reported.
        wrapper_->RegisterCurrency(static_cast<int>(type), balance);
    }
    void RegisterLevel(int level) override { wrapper_->RegisterLevel(level); }
    int RegisterEvent(const std::string& name, const std::string& paramName, const std::string& paramValue,
                      const EventVariables& variables) override {
        return wrapper_->RegisterEvent(name, paramName, paramValue, variables);
    }
    void RegisterPurchase(const PurchaseReport& transaction) override {
        // The product key and the two transaction ids are all that is passed on here.
        wrapper_->RegisterInAppPurchase(transaction.productKey, transaction.transactionId,
                                        transaction.originalTransactionId);
    }
    void RegisterProductList(const std::vector<ProductReport>& products) override;

private:
    std::optional<wrappers::WuxFuseWrapper> wrapper_;
    // Declared after wrapper_ and so destroyed before it: the subscribed handlers capture this and
    // must not outlast the object.
    Lifetime lifetime_;
};

}  // namespace game
