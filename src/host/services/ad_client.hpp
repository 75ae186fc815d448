#pragma once

#include <map>
#include <string>

#include "base/strings.hpp"
#include "host/prelude.hpp"

namespace host {

/// Advertising breaks, analytics and the remote configuration. The advertisements are the game's own
/// pictures, the analytics go to the log, and the configuration is the `remote.<id>` settings.
class AdClient {
public:
    /// The zone whose advertisement is a short video that rewards.
    static constexpr const char* kRewardedZone = "rewarded";

    // All are raised after the call that caused them has returned.
    /// Exactly once for each advertisement shown.
    Event<> AdWillClose;
    /// A video was watched to its end. It comes before that video's `AdWillClose`.
    Event<> RewardedVideoCompleted;
    Event<> ConfigurationReceived;
    /// Whether the store knows the transaction, its id and the id of the transaction that it repeats.
    Event<bool, const std::string&, const std::string&> PurchaseVerified;

    /// An empty key leaves the session off, and with it all advertising.
    void StartSession(const std::string& apiKey);
    bool IsSessionStarted() const { return started_; }
    SortedStringMap<std::string> GetConfiguration() const;

    bool IsAdAvailable(const std::string& zone) const;
    /// Does nothing when none is available.
    void ShowAd(const std::string& zone);
    /// Shows the `remote.notice` setting, once.
    void DisplayNotifications();

    /// Answers whether it was recorded.
    bool RecordEvent(const std::string& name, const std::map<std::string, std::string>& values);
    void RegisterPurchase(const std::string& productKey, const std::string& transactionId,
                          const std::string& originalTransactionId);

private:
    bool started_ = false;
    bool showing_ = false;
    bool noticeShown_ = false;
    Lifetime lifetime_;
};

}  // namespace host
