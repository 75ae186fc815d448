/*
 * Fetches the player's incentive and config in one request and passes both to the delegate.
 * DownloadConfig puts the device, library, game and advertising id into the path, and OnReply
 * hands on what FromReply reads from the body. FromReply also serves as the body check given to
 * the client, so both places accept the same replies.
 */
#include "publisher/offers/incentives/incentives_http.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "publisher/offers/support/application_utils.hpp"
#include "publisher/offers/support/device_utils.hpp"
#include "publisher/offers/support/json_fields.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/support/uuid_utils.hpp"

namespace offers {
namespace {

constexpr TimeSpan kCacheTimeout = TimeSpan::FromSeconds(1800);
constexpr const char* kApiVersion = "1.0";

/// No headers of its own; replies stand in for a repeat for half an hour.
class IncentivesClientFactory final : public ClientFactory {
public:
    using ClientFactory::ClientFactory;

private:
    void SetCommonCachePolicyForClient(RestClient& client) override { client.SetCacheTimeout(kCacheTimeout); }
};

}  // namespace

// Parsing runs with exceptions off, so broken text yields a discarded value, which fails the
// object test just as "[]" does. The body "{}" passes, with both fields empty.
std::optional<IncentivesServerData> IncentivesServerData::FromReply(std::string_view body) {
    const Json root = Json::parse(body, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    IncentivesServerData data;
    if (const Json* incentive = ReadRecord(root, "incentive"))
        data.incentive = Incentive::FromJson(*incentive);
    if (const Json* config = ReadRecord(root, "config")) data.config = IncentiveConfig::FromJson(*config);
    return data;
}

// The factory is given the member, not the parameter, which has already been moved from. This
// relies on incentivesBaseUrl_ being declared before clientFactory_.
IncentivesHTTP::IncentivesHTTP(IncentivesHTTPDelegate& delegate, std::shared_ptr<DataStore> dataStore,
                               std::string incentivesBaseUrl)
    : delegate_(delegate),
      incentivesBaseUrl_(std::move(incentivesBaseUrl)),
      clientFactory_(std::make_unique<IncentivesClientFactory>(incentivesBaseUrl_, std::move(dataStore))) {}

bool IncentivesHTTP::IsEnabled() const {
    return UUIDUtils::GetAdvertisingIdentifier().has_value();
}

void IncentivesHTTP::DownloadConfig() {
    // Read once, so that the test and the path use the same id.
    const auto advertisingId = UUIDUtils::GetAdvertisingIdentifier();
    if (!advertisingId) return;
    const std::string path = fmt::format("/incentives/{}/config/{}/{}-{}-{}/{}/{}", kApiVersion,
                                         DeviceUtils::GetUnameForDevice(), "Offers", kLibraryVersion,
                                         kLibraryBuild, ApplicationUtils::GetBundleId(), *advertisingId);
    clientFactory_->GetBaseClient().Get(
        path, lifetime_.Guard([this](const HttpResponse& response) { OnReply(response); }),
        [](const std::string& body) { return IncentivesServerData::FromReply(body).has_value(); });
}

void IncentivesHTTP::OnReply(const HttpResponse& response) {
    const auto data = response.IsSuccess() ? IncentivesServerData::FromReply(response.body) : std::nullopt;
    // A failed request or an unreadable body leaves the delegate with what it had. A readable
    // reply that lacks a part does clear that part, as the delegate is then passed an empty value.
    if (!data) return LogInfo("[Rivave] No incentive came (status {})", response.status);
    // The config goes first, so that the split group, award and telemetry are up to date before
    // the incentive sets off notices.
    delegate_.IncentiveConfigUpdated(data->config);
    delegate_.IncentiveDataUpdated(data->incentive);
}

}  // namespace offers
