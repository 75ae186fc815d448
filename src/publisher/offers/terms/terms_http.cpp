/*
 * Asks the terms server for the newest configuration and passes it on through events. A request
 * path is built from the stored answer, the device and the compliance level, and goes out through
 * a client whose factory adds the common headers and a cache time. The reply then takes one of
 * three ways: a failed request raises `DownloadFailed`, a usable body hands its country to the
 * store and raises `Updated`, and an unusable body is only logged.
 */
#include "publisher/offers/terms/terms_http.hpp"

#include <fmt/format.h>

#include "base/log.hpp"
#include "publisher/offers/support/device_utils.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/terms/terms_shared_data.hpp"

namespace offers {
namespace {

std::string GetSdkVersions() {
    return fmt::format("{},termsapi-1.3", kLibraryIdentity);
}

// A level without a case of its own goes out as `fullyCompliant`, so a new one needs a case here
// for the server to tell it apart.
const char* GetName(ComplianceLevel level) {
    switch (level) {
        case ComplianceLevel::AgeSensitive: return "ageSensitive";
        case ComplianceLevel::AgeGated: return "ageGated";
        case ComplianceLevel::FullyCompliantChildSafeContent: return "fullyCompliantChildSafeContent";
        case ComplianceLevel::FullyCompliantAdultContent: return "fullyCompliantAdultContent";
        default: return "fullyCompliant";
    }
}

class TermsClientFactory final : public ClientFactory {
public:
    using ClientFactory::ClientFactory;

private:
    void SetCommonAttributesForClient(RestClient& client) override {
        client.SetHeader("x-pellune-sdk", GetSdkVersions());
        client.SetHeader("x-pellune-userid", GetUserId());
        // Left out while the store knows no country, whereas the path says `unknown` in its place.
        if (const auto country = GetDataStore().GetCountryCode())
            client.SetHeader("x-pellune-countrycode", *country);
        client.SetHeader("x-pellune-uname", DeviceUtils::GetUnameForDevice());
    }

    void SetCommonCachePolicyForClient(RestClient& client) override {
        client.SetCacheTimeout(kTermsCheckInterval);
    }
};

}  // namespace

TermsHTTP::TermsHTTP(std::shared_ptr<DataStore> store, bool preCoppa, ComplianceLevel level,
                     const HttpFields& additionalHeaders)
    : preCoppa_(preCoppa),
      level_(level),
      clientFactory_(std::make_unique<TermsClientFactory>(settings::kTermsUrl.Get(), std::move(store))) {
    for (const auto& [name, value] : additionalHeaders)
        clientFactory_->GetBaseClient().SetHeader(name, value);
}

void TermsHTTP::DownloadLatestTerms() {
    clientFactory_->GetBaseClient().Get(
        BuildPath(), [this](const HttpResponse& response) { OnReply(response); },
        [](const std::string& body) { return TermsServerData::FromReply(body).has_value(); });
}

std::string TermsHTTP::BuildPath() const {
    const DataStore& store = clientFactory_->GetDataStore();
    // Read afresh for each request, so the path carries the answer last saved in the store.
    // Without a record the defaults give version 0 and age 0.
    TermsSharedData stored;
    stored.LoadStoredConfig(store);
    const std::string fields[] = {store.GetCountryCode().value_or("unknown"),
                                  std::to_string(stored.versionUserAccepted.value_or(0)),
                                  GetSdkVersions(),
                                  settings::kBundleId.Get(),
                                  DeviceUtils::GetSystemName(),
                                  preCoppa_ ? "true" : "false",
                                  std::to_string(stored.ageOfUserOnAccept.value_or(0)),
                                  GetName(level_)};
    std::string path = "/getLatest";
    // The path gives the fields no names, only positions, so a missing value needs a filler and
    // the order must stay. With no country and no record it begins `/getLatest/unknown/0/`.
    for (const std::string& field : fields) path += '/' + EncodePathField(field);
    return path;
}

void TermsHTTP::OnReply(const HttpResponse& response) {
    if (!response.IsSuccess()) {
        LogInfo("[TermsAPI] No terms configuration came (status {})", response.status);
        return DownloadFailed.Raise();
    }
    const auto data = TermsServerData::FromReply(response.body);
    if (!data) {
        // The request went through, so this is no failure to download; the reply is simply not used.
        LogWarning("[TermsAPI] The terms reply holds no configuration");
        return;
    }
    // Done before the event, so that the store has been given the country by the time a subscriber
    // to `Updated` runs.
    clientFactory_->GetDataStore().AdoptCountryCode(data->countryCode);
    Updated.Raise(*data);
}

}  // namespace offers
