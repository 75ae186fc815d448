/*
 * Fetches the offers feed, orders what it brings, and downloads the pictures and interstitial
 * pages it names. A readable reply passes through ProcessOfferData, which orders the offers and
 * their pictures, queues the downloads and tells the delegate. Pictures and pages share one queue
 * with a limit on running transfers, and the end of a transfer posts a task that starts the next.
 * Posted tasks are tied to `lifetime_`, so cancelling clears them together with the queue. The
 * queue and its count have no lock, so they belong to one thread.
 */
#include "publisher/offers/feed/offers_http.hpp"

#include <netdb.h>

#include <fmt/format.h>
#include <algorithm>
#include <iterator>
#include <thread>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/main_thread.hpp"
#include "base/version.hpp"
#include "host/host.hpp"
#include "host/net/url.hpp"
#include "host/views/modal_presenter.hpp"
#include "publisher/offers/feed/interstitial_unpacker.hpp"
#include "publisher/offers/feed/package_folders.hpp"
#include "publisher/offers/support/device_utils.hpp"
#include "publisher/offers/support/offer_image_decoder.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/support/user_utils.hpp"
#include "publisher/offers/terms/tendrivox_shared_data_handler.hpp"

namespace offers {
namespace {

constexpr const char* kPlatform = "apple";
/// The orientation bits of the two portrait ways of holding a phone.
constexpr std::int32_t kPortraitMask = 2 | 4;
/// The most transfers that a configuration may ask for at once.
constexpr double kMostConcurrentDownloads = 16;

// Gives the screen in pixels, with the sides ordered by the allowed orientations rather than by
// how the device is held now. A mask with portrait bits alone puts the shorter side first; any
// other mask, 0 included, puts the longer side first.
std::string GetScreenField(std::int32_t orientationMask) {
    if (!Host::Instance) return "0x0";
    const Vector2 size = Host::Instance->GetScreenSize() * Host::Instance->GetModals().GetPixelsPerPoint();
    int width = static_cast<int>(size.x);
    int height = static_cast<int>(size.y);
    const bool portraitOnly = (orientationMask & ~kPortraitMask) == 0 && orientationMask != 0;
    // With mask 6, a 1920 by 1080 screen has both sides of the comparison true and becomes
    // 1080x1920. With mask 0, a 1080 by 1920 screen has both false and becomes 1920x1080.
    if (portraitOnly == (width > height)) std::swap(width, height);
    return fmt::format("{}x{}", width, height);
}

bool IsWebAddress(const std::string& url) {
    const auto parsed = Url::Parse(url);
    return parsed && parsed->IsWeb() && !parsed->host.empty();
}

/// Warms the name cache, so that the first picture comes sooner. Nothing waits for it. The game's own
/// servers need no lookup, and asking the system about them could send their names off the machine.
void DNSLookupHostname(std::string host) {
    if (host.empty() || host == "localhost" || host.ends_with(".localhost")) return;
    // The thread owns its copy of the name, since the caller's string may be gone before the
    // lookup ends.
    std::thread([host = std::move(host)] {
        addrinfo* found = nullptr;
        // The addresses are freed unread; a failed lookup leaves nothing to free.
        if (getaddrinfo(host.c_str(), nullptr, nullptr, &found) == 0) freeaddrinfo(found);
    }).detach();
}

}  // namespace

// A bundle without an address still gets an entry with an empty one; the task that would start its
// download passes over it.
std::vector<OfferImageResource> OfferOrderOfferImageDownloadPolicy::OfferImageResourcesToRequest() const {
    std::vector<OfferImageResource> resources;
    for (const auto& offer : offerList_) {
        for (const auto& bundle : offer->imageBundles)
            resources.push_back({offer->GetIdentifier(), bundle->imageUrl.value_or("")});
    }
    return resources;
}

// For offers A and B with two pictures each, the order is A1, B1, A2, B2, where the plain policy
// gives A1, A2, B1, B2. Each offer thus gets a chance at a picture before any offer gets its
// second.
std::vector<OfferImageResource> FirstImagePriorityOfferImageDownloadPolicy::OfferImageResourcesToRequest()
    const {
    std::vector<OfferImageResource> resources = GetFirstImageResourceFromAllOffers();
    std::ranges::move(GetAllButFirstImageResourcesFromAllOffers(), std::back_inserter(resources));
    return resources;
}

std::vector<OfferImageResource>
FirstImagePriorityOfferImageDownloadPolicy::GetFirstImageResourceFromAllOffers() const {
    std::vector<OfferImageResource> resources;
    for (const auto& offer : offerList_) {
        // The front bundle is the one the weighted draw put there, because ProcessOfferData
        // reorders the bundles before it asks for this list.
        if (!offer->imageBundles.empty())
            resources.push_back({offer->GetIdentifier(), offer->imageBundles.front()->imageUrl.value_or("")});
    }
    return resources;
}

std::vector<OfferImageResource>
FirstImagePriorityOfferImageDownloadPolicy::GetAllButFirstImageResourcesFromAllOffers() const {
    std::vector<OfferImageResource> resources;
    for (const auto& offer : offerList_) {
        for (std::size_t i = 1; i < offer->imageBundles.size(); ++i)
            resources.push_back({offer->GetIdentifier(), offer->imageBundles[i]->imageUrl.value_or("")});
    }
    return resources;
}

std::unique_ptr<OfferImageQueueDownloadPolicy>
OfferImageQueueDownloadPolicyFactory::OfferImageQueueDownloadPolicyForOffers(const OfferList& offers,
                                                                             const OfferConfig* config) {
    // Without a configuration, the pictures are fetched offer by offer.
    if (config && config->GetDecodedImageDownloadPolicy() == ImageDownloadPolicy::FirstImagePriority)
        return std::make_unique<FirstImagePriorityOfferImageDownloadPolicy>(offers);
    return std::make_unique<OfferOrderOfferImageDownloadPolicy>(offers);
}

OffersHTTP::OffersHTTP(OffersHTTPDelegate* delegate, std::shared_ptr<DataStore> store,
                       std::int32_t orientationMask)
    : delegate_(delegate),
      clientFactory_(std::make_unique<OffersClientFactory>(settings::kOffersUrl.Get(), store)),
      dataStore_(std::move(store)),
      offersBaseUrl_(settings::kOffersUrl.Get()),
      orientationMask_(orientationMask) {}

// The callbacks and posted tasks capture `this`, so they must be cancelled before the object goes.
OffersHTTP::~OffersHTTP() {
    CancelAllOutstandingRequests();
}

void OffersHTTP::DownloadLatestOfferDataViaMainThread() {
    lifetime_ += MainThread::Post([this] { DownloadLatestOfferData(); });
}

void OffersHTTP::DownloadLatestOfferData() {
    // The last argument tells whether a body can be read as a reply. OnFeedReply parses the body
    // again, because only the yes or no is handed over here.
    clientFactory_->GetBaseClient().Get(
        BuildFeedPath(), [this](const HttpResponse& response) { OnFeedReply(response); },
        [](const std::string& body) { return OffersServerData::FromReply(body).has_value(); });
    DNSLookupHostname(settings::kOffersContentHost.Get());
}

// The fields carry no names, so their position alone tells them apart. A field must be filled
// rather than left out, as "unknown" does for the country, or those after it would shift.
std::string OffersHTTP::BuildFeedPath() const {
    const std::string fields[] = {kFeedApiVersion,
                                  DeviceUtils::GetUnameForDevice(),
                                  kLibraryVersion,
                                  settings::kBundleId.Get(),
                                  GetVersionText(),
                                  GetScreenField(orientationMask_),
                                  UserUtils::GetLanguageCodeForCurrentUser(),
                                  kPlatform,
                                  dataStore_->GetCountryCode().value_or("unknown"),
                                  clientFactory_->GetUserId(),
                                  GetName(TendrivoxSharedDataHandler().GetUserAgeCompliance())};
    std::string path = "/offers/offersfeed";
    for (const std::string& field : fields) path += '/' + EncodePathField(field);
    return path;
}

// Resetting the count to 0 lets later downloads use the full limit again. EndTransfer allows for
// this by not counting below 0.
void OffersHTTP::CancelAllOutstandingRequests() {
    clientFactory_->CancelAllOutstandingRequests();
    waiting_.clear();
    running_ = 0;
    lifetime_.Clear();
}

void OffersHTTP::ClearData() {
    clientFactory_->ClearAllClientCaches();
}

void OffersHTTP::OnFeedReply(const HttpResponse& response) {
    auto reply = response.status == kStatusOk ? OffersServerData::FromReply(response.body) : std::nullopt;
    if (!reply) {
        // An OK status in this warning means that the body could not be read as a reply.
        LogWarning("[Rivave] No offers: the feed answered {}", response.status);
        if (delegate_) delegate_->OfferDownloadControllerFailed();
        return;
    }
    auto serverData = std::make_shared<OffersServerData>(std::move(*reply));
    // The country is kept in the store, where BuildFeedPath looks for it when the next request is
    // made.
    if (serverData->offerConfig) dataStore_->AdoptCountryCode(serverData->offerConfig->countryCode);
    ProcessOfferData(serverData);
}

// The order of the steps matters. The offers are sorted first because the later steps walk that
// list, and the pictures are sorted before queueing because the download policy goes by their
// order. The delegate gets the configuration after it has been given each offer.
void OffersHTTP::ProcessOfferData(const std::shared_ptr<OffersServerData>& serverData) {
    ShuffleOfferDataWithListProvider(serverData);
    ProcessOfferListFromServer(serverData->offers);
    QueueImageDownloadsForOffers(serverData->offers, serverData->offerConfig.get());
    if (delegate_) delegate_->OfferDataUpdatedWithConfig(serverData->offerConfig);
}

void OffersHTTP::ShuffleOfferDataWithListProvider(const std::shared_ptr<OffersServerData>& serverData) {
    const auto provider =
        OfferListProviderFactory::OfferListProviderForOffersServerData(serverData, dataStore_);
    // The answer replaces the list inside the reply that the provider itself holds, so a later
    // call on this provider starts from the new order. No offers gives an empty list, and the
    // steps after this do nothing for it.
    serverData->offers = provider->GetOfferList().value_or(OfferList{});
    if (delegate_) delegate_->OfferListProviderDetermined(provider);
}

void OffersHTTP::ProcessOfferListFromServer(const OfferList& offers) {
    for (const auto& offer : offers) {
        offer->SetAssetListProvider(AssetListProviderFactory::CreateAssetListProvider());
        // GetOfferImages takes the first bundles up to the limit, so this draw also decides which
        // pictures can appear when an offer has more than its limit.
        offer->imageBundles =
            offer->GetAssetListProvider()->AssetListFromOffer(*offer).value_or(OfferImageBundleList{});
        if (delegate_) delegate_->OfferDownloaded(offer);
        // The task holds the offer by shared_ptr, so it stays alive until the download is asked
        // for. DownloadInterstitialData relies on the test here when it dereferences the package
        // address.
        if (offer->interstitialPackage && !offer->interstitialPackage->empty())
            lifetime_ += MainThread::Post([this, offer] { DownloadInterstitialData(offer); });
    }
}

void OffersHTTP::QueueImageDownloadsForOffers(const OfferList& offers, const OfferConfig* config) {
    // An absent limit reads as 0 and gets the default, as does 0.5. A limit of 2.9 gives 2, and 40
    // gives 16.
    const double wanted = config ? config->concurrentImageDownloadMax.value_or(0) : 0;
    concurrentLimit_ = wanted >= 1 ? static_cast<std::size_t>(std::min(wanted, kMostConcurrentDownloads))
                                   : kDefaultConcurrentImageDownloads;
    const auto policy =
        OfferImageQueueDownloadPolicyFactory::OfferImageQueueDownloadPolicyForOffers(offers, config);
    for (const OfferImageResource& resource : policy->OfferImageResourcesToRequest()) {
        // The resource is copied into the task, since the list it comes from is gone once the loop
        // ends.
        lifetime_ += MainThread::Post([this, resource] {
            if (!resource.imageUrl.empty() && !resource.identifier.empty()) DownloadImageForOffer(resource);
        });
    }
}

void OffersHTTP::DownloadImageForOffer(const OfferImageResource& resource) {
    StartTransfer(resource.imageUrl, [this, resource](const HttpResponse& response) {
        OnImageDownloadComplete(resource, response);
    });
}

void OffersHTTP::OnImageDownloadComplete(const OfferImageResource& resource, const HttpResponse& response) {
    // A failed request leaves the offer's bundles as they are, and the delegate is not told.
    if (response.status != kStatusOk) return;
    auto image = DecodeOfferImage(response.body, response.GetHeader("content-type"));
    // The address goes along with the identifier because an offer matches its bundles by address.
    if (delegate_) delegate_->OfferImageDownloaded(resource.identifier, std::move(image), resource.imageUrl);
}

void OffersHTTP::DownloadInterstitialData(const std::shared_ptr<OfferData>& offer) {
    // The identifier becomes part of the archive and folder paths, so it is checked before
    // anything is fetched.
    if (!IsSafeOfferId(offer->GetIdentifier())) {
        LogWarning("[Rivave] An interstitial offer was dropped: its identifier cannot name a folder");
        return;
    }
    StartTransfer(*offer->interstitialPackage,
                  [this, identifier = offer->GetIdentifier()](const HttpResponse& response) {
                      OnInterstitialReply(identifier, response);
                  });
}

void OffersHTTP::OnInterstitialReply(const std::string& identifier, const HttpResponse& response) {
    if (response.status != kStatusOk) return;
    // Unpacking is tried only when the archive is on disk, and the delegate hears of the page only
    // once its folder exists.
    if (!WriteZipFileData(response.body, identifier) || !UnzipInterstitialForOffer(identifier)) return;
    if (delegate_) delegate_->OfferInterstitialDataUpdated();
}

bool OffersHTTP::WriteZipFileData(const std::string& body, const std::string& identifier) {
    const std::filesystem::path archive = GetInterstitialArchiveFile(identifier);
    std::error_code error;
    // An archive that is already there is kept and the new body is ignored. If the check itself
    // fails, it counts as absent and the body is written.
    return std::filesystem::exists(archive, error) || WriteFileAtomically(archive, body);
}

bool OffersHTTP::UnzipInterstitialForOffer(const std::string& identifier) {
    const std::filesystem::path folder = GetInterstitialPageFolder(identifier);
    std::error_code error;
    // A folder left by an earlier run counts as done, and the archive is not opened.
    if (std::filesystem::is_directory(folder, error)) return true;
    const std::filesystem::path archive = GetInterstitialArchiveFile(identifier);
    if (UnzipInterstitialData(archive, folder)) return true;
    // An archive that cannot be unpacked must go, or WriteZipFileData would keep it and each later
    // attempt would fail on the same file.
    std::filesystem::remove(archive, error);
    return false;
}

// Requests leave in the order they came. This one may start at once if a slot is free.
void OffersHTTP::StartTransfer(const std::string& url, RestClient::Completion completion) {
    waiting_.emplace_back(url, std::move(completion));
    StartQueuedDownloads();
}

void OffersHTTP::StartQueuedDownloads() {
    while (running_ < concurrentLimit_ && !waiting_.empty()) {
        auto [url, completion] = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        // A bad address is dropped without taking a slot, and its completion is not called; the
        // loop goes on to the next entry.
        if (!IsWebAddress(url)) {
            LogWarning("[Rivave] An offer's picture or page is not at a web address");
            continue;
        }
        // Counted before the request is made, so that a reply arriving inside the call finds a
        // slot to give back.
        ++running_;
        clientFactory_->RequestForUrl(
            url, [this, completion = std::move(completion)](const HttpResponse& response) {
                // The slot is given back first, so the count is right whatever the completion goes
                // on to do.
                EndTransfer();
                completion(response);
            });
    }
}

void OffersHTTP::EndTransfer() {
    // The count may already be 0 if a cancel reset it while this transfer was running; going lower
    // would wrap an unsigned count and block the queue.
    if (running_ > 0) --running_;
    // Posting, rather than calling directly, keeps the next start out of this reply's call stack
    // and lets the completion run first.
    lifetime_ += MainThread::Post([this] { StartQueuedDownloads(); });
}

}  // namespace offers
