#pragma once

#include <memory>
#include <optional>
#include <string>

#include "publisher/offers/incentives/incentive.hpp"
#include "publisher/offers/incentives/incentive_config.hpp"
#include "publisher/offers/net/client_factory.hpp"

namespace offers {

/// The incentives server's answer: the player's incentive and how it is reported. Either may be missing.
struct IncentivesServerData {
    std::optional<Incentive> incentive;
    std::optional<IncentiveConfig> config;

    /// Nothing unless the body is a JSON object.
    static std::optional<IncentivesServerData> FromReply(std::string_view body);
};

/// Told what the incentives server answered.
class IncentivesHTTPDelegate {
public:
    virtual void IncentiveDataUpdated(const std::optional<Incentive>& incentive) = 0;
    virtual void IncentiveConfigUpdated(const std::optional<IncentiveConfig>& config) = 0;

protected:
    ~IncentivesHTTPDelegate() = default;
};

/// Downloads the player's incentive. Without an advertising id there is nothing to ask for. Destroying it
/// drops the download.
class IncentivesHTTP {
public:
    /// The delegate must outlive it.
    IncentivesHTTP(IncentivesHTTPDelegate& delegate, std::shared_ptr<DataStore> dataStore,
                   std::string incentivesBaseUrl);

    void DownloadConfig();
    bool IsEnabled() const;

    ClientFactory& GetClientFactory() const { return *clientFactory_; }

private:
    void OnReply(const HttpResponse& response);

    IncentivesHTTPDelegate& delegate_;
    std::string incentivesBaseUrl_;
    std::unique_ptr<ClientFactory> clientFactory_;
    Lifetime lifetime_;
};

}  // namespace offers
