/*
 * Holds the ad client and gives the game one object through which to start a session, show ads,
 * report purchases and events, and listen for answers. Requests go down through the methods, and
 * news comes back through the client's own events, which are handed out by reference. Of the
 * recording calls, only `RegisterEvent` reports whether the client took the event.
 */
#pragma once

#include <map>
#include <string>

#include "host/services/ad_client.hpp"
#include "platform/wrappers/prelude.hpp"

namespace wrappers {

/// The game's way to advertising, analytics and the remote configuration. It only forwards.
class WuxFuseWrapper {
public:
    using Values = std::map<std::string, std::string>;

    // This and the other event getters return the client's event itself, so the reference is valid
    // only while this wrapper lives.
    Event<>& FuseAdWillClose() { return client_.AdWillClose; }
    Event<>& FuseGameConfigurationReceived() { return client_.ConfigurationReceived; }
    Event<bool, const std::string&, const std::string&>& FusePurchaseVerified() {
        return client_.PurchaseVerified;
    }
    Event<>& RewardedVideoCompleted() { return client_.RewardedVideoCompleted; }

    void StartSession(const std::string& apiKey) { client_.StartSession(apiKey); }
    bool IsSessionStarted() const { return client_.IsSessionStarted(); }
    // Returns a map by value: one fetched earlier does not change when a new configuration
    // arrives.
    SortedStringMap<std::string> GetGameConfiguration() const { return client_.GetConfiguration(); }

    void DisplayNotifications() { client_.DisplayNotifications(); }
    bool IsAdAvailableForZone(const std::string& zone) const { return client_.IsAdAvailable(zone); }
    void DisplayAdForZone(const std::string& zone);

    /// The prices by product key.
    void RegisterInAppPurchaseList(const Values& prices) { client_.RecordEvent("products", prices); }
    void RegisterInAppPurchase(const std::string& productKey, const std::string& transactionId,
                               const std::string& originalTransactionId) {
        client_.RegisterPurchase(productKey, transactionId, originalTransactionId);
    }
    /// 0 when it was recorded.
    int RegisterEvent(const std::string& name, const std::string& paramName, const std::string& paramValue,
                      Values variables);
    void RegisterLevel(int level);
    void RegisterCurrency(int type, int balance);

private:
    AdClient client_;
};

}  // namespace wrappers
