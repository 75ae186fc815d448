/*
 * Keeps a list of reports in memory and mirrors it, whole, into the store after each change.
 * Loading fills the list, RetryCachedItems makes this manager the observer of its reports and
 * sends them, and each ending comes back through FireAndForgetFinished, which decides whether the
 * report stays. A failed report with retries left simply waits in the list for the next start or
 * the next return of the network; no timer runs.
 */
#include "publisher/offers/net/fire_and_forget_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "host/net/url.hpp"

namespace offers {
namespace {

constexpr const char* kSetKey = "FireAndForgetManager_set";
/// The first send and three retries.
constexpr std::int32_t kLastRetry = 3;

using RequestSet = std::vector<std::shared_ptr<FireAndForgetHTTP>>;

/// The pending reports of each store that a manager uses now. Main thread only.
std::map<const DataStore*, std::weak_ptr<RequestSet>>& GetSharedSets() {
    // The weak pointers let a list go with its last manager. A manager holds its store as long as
    // its list, so a live entry cannot belong to a store that is gone and whose address was used
    // again.
    static std::map<const DataStore*, std::weak_ptr<RequestSet>> sets;
    return sets;
}

std::string GetHost(const std::string& url) {
    const auto parts = Url::Parse(url);
    return parts ? parts->host : std::string("an unknown host");
}

}  // namespace

FireAndForgetManager::FireAndForgetManager(std::shared_ptr<DataStore> dataStore, ClientFactory& clientFactory,
                                           HttpClient* reachability)
    : dataStore_(std::move(dataStore)), clientFactory_(clientFactory) {
    LoadFromStorage();
    RetryCachedItems();
    if (reachability)
        lifetime_ +=
            reachability->ReachabilityChanged.Subscribe([this](bool up) { OnReachabilityChanged(up); });
}

FireAndForgetManager::~FireAndForgetManager() {
    // A newer manager of the same store may have taken reports over already; those keep running.
    // The detached ones stay in the list, so the save below still writes them.
    for (const auto& request : *pending_) {
        if (request->GetObserver() == this) request->Detach();
    }
    lifetime_.Clear();
    SaveToStorage(true);
}

void FireAndForgetManager::LoadFromStorage() {
    auto& sets = GetSharedSets();
    std::erase_if(sets, [](const auto& entry) { return entry.second.expired(); });
    // A list in use wins over the stored records: reading them again would give each report a
    // second object and send it twice.
    if (auto shared = sets[dataStore_.get()].lock()) {
        pending_ = std::move(shared);
        return;
    }
    pending_ = std::make_shared<RequestSet>();
    sets[dataStore_.get()] = pending_;

    const Json& dictionary = dataStore_->GetDictionary();
    const auto stored = dictionary.find(kSetKey);
    if (stored == dictionary.end()) return;
    if (!stored->is_array()) {
        LogWarning("[Rivave] The stored reports are not a list; they are dropped");
        return dataStore_->KeepUnreadableValues({kSetKey});
    }
    std::vector<std::string> damaged;
    for (std::size_t index = 0; index < stored->size(); ++index) {
        if (auto request = FireAndForgetHTTP::Decode((*stored)[index])) {
            pending_->push_back(std::move(request));
        } else {
            LogWarning("[Rivave] A stored report is damaged; it is dropped");
            // The index is the one in the stored list, so a damaged third record is named
            // FireAndForgetManager_set[2].
            damaged.push_back(fmt::format("{}[{}]", kSetKey, index));
        }
    }
    // Before anything is written over them.
    dataStore_->KeepUnreadableValues(damaged);
}

void FireAndForgetManager::SaveToStorage(bool wait) {
    Json records = Json::array();
    for (const auto& request : *pending_) records.push_back(request->Encode());
    dataStore_->GetDictionary()[kSetKey] = std::move(records);
    if (wait) {
        dataStore_->WriteToFileAndWait();
    } else {
        dataStore_->WriteToFile();
    }
}

void FireAndForgetManager::RetryCachedItems() {
    for (const auto& request : *pending_) {
        // Done at once, even for a report that another manager has on its way: its answer then
        // comes here.
        request->SetObserver(this);
        request->SetClientFactory(&clientFactory_);
    }
    lifetime_ += MainThread::Post([this] {
        const RequestSet requests = *pending_;  // an answer may change the set
        for (const auto& request : requests) request->RetryGet();
        SaveToStorage(false);  // the raised counts
    });
}

void FireAndForgetManager::GetUrl(const std::string& url, const HttpFields& params) {
    std::shared_ptr<FireAndForgetHTTP> request = FireAndForgetHTTP::Create(&clientFactory_, this);
    if (!request) return;
    pending_->push_back(request);
    request->GetUrl(url, params);
    // Saved after the send, because the request's GetUrl is what fills in the base and path that
    // are written.
    SaveToStorage(false);
}

void FireAndForgetManager::FireAndForgetFinished(FireAndForgetHTTP& request, bool success, int status,
                                                 const std::optional<std::string>& body,
                                                 const std::string& url) {
    const auto found = std::ranges::find(*pending_, &request, &std::shared_ptr<FireAndForgetHTTP>::get);
    if (found == pending_->end()) return;
    // Erasing may release the list's last hold on the request while its own Report is still
    // running, and the code below still reads its retry count.
    const std::shared_ptr<FireAndForgetHTTP> keep = *found;  // it is still answering
    // Failures at counts 0, 1 and 2 keep the report, and the one at 3 drops it. A count can reach
    // 4 when the game ended during the last retry: the stored 3 is raised at the next start, so
    // the test is not for equality.
    if (success || request.GetRetryCount() >= kLastRetry) pending_->erase(found);
    SaveToStorage(false);
    if (success) {
        LogInfo("[Rivave] A report reached {} ({})", GetHost(url), status);
        Delivered.Raise({status, url, body});
    } else if (request.GetRetryCount() >= kLastRetry) {
        LogWarning("[Rivave] A report to {} failed for the last time ({}); it is dropped", GetHost(url),
                   status);
    }
}

void FireAndForgetManager::OnReachabilityChanged(bool reachable) {
    if (reachable) RetryCachedItems();
}

}  // namespace offers
