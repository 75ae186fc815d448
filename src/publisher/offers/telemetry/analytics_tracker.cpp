#include "publisher/offers/telemetry/analytics_tracker.hpp"

#include <algorithm>

#include "base/data_folder.hpp"
#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "base/parse.hpp"
#include "host/host.hpp"
#include "host/net/url.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/support/user_utils.hpp"
#include "publisher/offers/support/uuid_utils.hpp"

namespace offers {
namespace {

constexpr const char* kClientIdFile = "analytics_client";
constexpr std::size_t kLongestClientId = 64;
/// A queue that grows past this while the server is away loses its oldest hits.
constexpr std::size_t kLongestQueue = 500;
constexpr int kWholePercentage = 100;
/// Where a tracker that may collect it puts the advertising id.
constexpr const char* kAdvertisingIdField = "adid";

std::string GetHost(const std::string& url) {
    const auto parts = Url::Parse(url);
    return parts ? parts->host : std::string("an unknown host");
}

}  // namespace

AnalyticsService& AnalyticsService::GetShared() {
    static AnalyticsService* const service = new AnalyticsService();  // never destroyed: see the header
    return *service;
}

std::string AnalyticsService::GetClientId() {
    if (clientId_) return *clientId_;
    const std::filesystem::path file = DataFolder::Get() / kClientIdFile;
    std::string id = ReadFile(file, kLongestClientId).value_or("");
    if (id.empty()) {
        id = UserUtils::GenerateUniqueId();
        if (!WriteFileAtomically(file, id)) LogWarning("[Rivave] The analytics client id could not be kept");
    }
    clientId_ = id;
    return id;
}

void AnalyticsService::Queue(HttpFields hit) {
    if (queue_.size() >= kLongestQueue) queue_.erase(queue_.begin());
    queue_.push_back(std::move(hit));
    if (!dispatchTimer_.IsConnected())
        dispatchTimer_ = MainThread::PostAfter(dispatchInterval_, [this] { Dispatch(); });
}

void AnalyticsService::Dispatch() {
    dispatchTimer_.Reset();
    if (queue_.empty() || !Host::Instance) return;
    const std::string url = settings::kAnalyticsUrl.Get();
    for (HttpFields& hit : std::exchange(queue_, {})) {
        sends_ +=
            Host::Instance->GetHttp().Send(HttpRequest::PostForm(url, hit), [url](const HttpResponse& reply) {
                if (reply.error != HttpError::None || reply.status >= 400)
                    LogInfo("[Rivave] An analytics hit to {} was lost ({})", GetHost(url), reply.status);
            });
    }
}

AnalyticsTracker::AnalyticsTracker(AnalyticsService& service, std::string propertyId)
    : service_(service), propertyId_(std::move(propertyId)) {}

std::optional<std::string> AnalyticsTracker::Get(const std::string& field) const {
    const auto found = fields_.find(field);
    return found == fields_.end() ? std::nullopt : std::optional(found->second);
}

bool AnalyticsTracker::IsSampled() {
    const int rate = ParseInteger(Get("sf").value_or("100")).value_or(kWholePercentage);
    if (rate >= kWholePercentage) return true;
    if (rate <= 0) return false;
    // The same installation is always in or out, so that its hits tell a whole story.
    const std::string digest = Sha256(service_.GetClientId());
    return static_cast<unsigned char>(digest.front()) * kWholePercentage / 256 < rate;
}

void AnalyticsTracker::Send(const std::string& hitType, const std::map<std::string, std::string>& hitFields) {
    if (!IsSampled()) return;
    HttpFields hit = {{"v", "1"}, {"tid", propertyId_}, {"cid", service_.GetClientId()}, {"t", hitType}};
    std::map<std::string, std::string> merged = hitFields;
    merged.insert(fields_.begin(), fields_.end());  // the hit's own fields win
    for (auto& [name, value] : merged) hit.emplace_back(name, std::move(value));
    if (allowAdvertisingId_) {
        if (const auto advertisingId = UUIDUtils::GetAdvertisingIdentifier())
            hit.emplace_back(kAdvertisingIdField, *advertisingId);
    }
    service_.Queue(std::move(hit));
}

}  // namespace offers
