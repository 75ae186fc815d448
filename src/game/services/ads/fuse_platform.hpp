#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

/// The balances that the analytics follow.
enum class CurrencyType { Coins = 1, Progress = 2, LevelsPlayed = 3, Secondary = 4 };

using EventVariables = std::map<std::string, std::string>;

/// A store payment, for the analytics.
struct PurchaseReport {
    std::string productKey;
    std::string transactionId;
    std::string originalTransactionId;
};

/// A store product, for the analytics.
struct ProductReport {
    std::string key;
    double price = 0;
    std::string currency;
};

/// The platform's side of advertisements, analytics and the remote configuration.
class FusePlatform {
public:
    virtual ~FusePlatform() = default;

    /// Raised exactly once for each advertisement shown.
    Event<> AdClosed;
    /// With the zone; raised before the video's AdClosed.
    Event<const std::string&> RewardedVideoCompleted;

    virtual void RegisterCurrency(CurrencyType type, int balance) = 0;
    virtual void RegisterLevel(int level) = 0;
    virtual int RegisterEvent(const std::string& name, const std::string& paramName,
                              const std::string& paramValue, const EventVariables& variables) = 0;
    virtual void RegisterPurchase(const PurchaseReport& transaction) = 0;
    virtual void RegisterProductList(const std::vector<ProductReport>& products) = 0;
    /// Texts by decimal id; nothing when there are none.
    virtual std::optional<std::map<std::string, std::string>> GameConfiguration() = 0;
    virtual void ShowAd(const std::string& zone) = 0;
    virtual bool IsAdAvailable(const std::string& zone) = 0;
    virtual void DisplayNotifications() = 0;
    virtual bool IsSessionStarted() = 0;
    virtual void StartSession(const std::string& apiKey) = 0;
    /// Called once, before anything else.
    virtual void CreateWrapper() = 0;
};

}  // namespace game
