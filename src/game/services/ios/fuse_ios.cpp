/*
 * Connects the host's advertising wrapper to the game's events and reshapes data between the two.
 * CreateWrapper must run before the rest, as the other methods dereference wrapper_ unchecked.
 */
#include "game/services/ios/fuse_ios.hpp"

#include <fmt/format.h>

namespace game {

void FuseIOS::CreateWrapper() {
    // A second call would replace the wrapper and subscribe to everything again.
    if (wrapper_) return;
    wrapper_.emplace();
    lifetime_ += wrapper_->FuseAdWillClose().Subscribe([this] { AdClosed.Raise(); });
    lifetime_ += wrapper_->FuseGameConfigurationReceived().Subscribe(
        [] { LogInfo("The remote configuration has arrived"); });
    lifetime_ += wrapper_->FusePurchaseVerified().Subscribe(
        [this](bool verified, const std::string& transactionId, const std::string& originalTransactionId) {
            LogInfo("A purchase was {}", verified ? "verified" : "not verified");
            PurchaseVerified.Raise(verified, transactionId, originalTransactionId);
        });
    lifetime_ += wrapper_->RewardedVideoCompleted().Subscribe([this] {
        LogInfo("A rewarded video was watched to its end");
        RewardedVideoCompleted.Raise(host::AdClient::kRewardedZone);
    });
}

std::optional<std::map<std::string, std::string>> FuseIOS::GameConfiguration() {
    const auto values = wrapper_->GetGameConfiguration();
    // An empty table counts as no configuration, so callers need not tell the two apart.
    if (values.empty()) return std::nullopt;
    return std::map<std::string, std::string>(values.begin(), values.end());
}

void FuseIOS::RegisterProductList(const std::vector<ProductReport>& products) {
    wrappers::WuxFuseWrapper::Values prices;
    // Prices go out as text with two decimals: 1.5 in EUR becomes "1.50 EUR". Of two products with
    // the same key, the later one counts.
    for (const ProductReport& product : products)
        prices[product.key] = fmt::format("{:.2f} {}", product.price, product.currency);
    wrapper_->RegisterInAppPurchaseList(prices);
}

}  // namespace game
