#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.hpp"
#include "publisher/offers/feed/offer_list_providers.hpp"
#include "publisher/offers/net/client_factory.hpp"

namespace offers {

/// What the feed downloader tells the session, in this order for one reply: the provider, each offer, the
/// configuration; pictures and pages follow as they arrive. Always on a later turn than the request.
class OffersHTTPDelegate {
public:
    virtual ~OffersHTTPDelegate() = default;

    virtual void OfferListProviderDetermined(std::shared_ptr<OfferListProvider> provider) = 0;
    virtual void OfferDownloaded(const std::shared_ptr<OfferData>& offer) = 0;
    /// Null when the reply had no configuration.
    virtual void OfferDataUpdatedWithConfig(std::shared_ptr<const OfferConfig> config) = 0;
    /// The image is null when the picture could not be decoded.
    virtual void OfferImageDownloaded(const std::string& identifier, std::shared_ptr<const Image> image,
                                      const std::string& url) = 0;
    virtual void OfferInterstitialDataUpdated() = 0;
    virtual void OfferDownloadControllerFailed() = 0;
};

/// The offers server's clients: replies are kept for half an hour, and any age of reply stands in for a
/// server that cannot be reached.
class OffersClientFactory final : public ClientFactory {
public:
    static constexpr TimeSpan kCacheTimeout = TimeSpan::FromSeconds(1800);

    using ClientFactory::ClientFactory;

protected:
    void SetCommonCachePolicyForClient(RestClient& client) override { client.SetCacheTimeout(kCacheTimeout); }
};

/// One picture to fetch.
struct OfferImageResource {
    std::string identifier;
    std::string imageUrl;

    bool operator==(const OfferImageResource&) const = default;
};

/// Lists the pictures of a reply's offers in the order they are to be fetched.
class OfferImageQueueDownloadPolicy {
public:
    explicit OfferImageQueueDownloadPolicy(OfferList offers) : offerList_(std::move(offers)) {}
    virtual ~OfferImageQueueDownloadPolicy() = default;

    virtual std::vector<OfferImageResource> OfferImageResourcesToRequest() const = 0;

protected:
    OfferList offerList_;
};

/// Each offer's pictures in turn.
class OfferOrderOfferImageDownloadPolicy final : public OfferImageQueueDownloadPolicy {
public:
    using OfferImageQueueDownloadPolicy::OfferImageQueueDownloadPolicy;
    std::vector<OfferImageResource> OfferImageResourcesToRequest() const override;
};

/// Every offer's first picture, then the rest offer by offer, so that bubbles can show early.
class FirstImagePriorityOfferImageDownloadPolicy final : public OfferImageQueueDownloadPolicy {
public:
    using OfferImageQueueDownloadPolicy::OfferImageQueueDownloadPolicy;
    std::vector<OfferImageResource> OfferImageResourcesToRequest() const override;

private:
    std::vector<OfferImageResource> GetFirstImageResourceFromAllOffers() const;
    std::vector<OfferImageResource> GetAllButFirstImageResourcesFromAllOffers() const;
};

struct OfferImageQueueDownloadPolicyFactory {
    /// The first-picture order when the configuration asks for it, else the offers' order.
    static std::unique_ptr<OfferImageQueueDownloadPolicy> OfferImageQueueDownloadPolicyForOffers(
        const OfferList& offers, const OfferConfig* config);
};

/// Fetches the feed once, then the offers' pictures and interstitial pages. Destroying it drops every request
/// unanswered.
class OffersHTTP {
public:
    static constexpr const char* kFeedApiVersion = "2.1";
    static constexpr std::size_t kDefaultConcurrentImageDownloads = 3;

    /// The delegate must outlive this object or be taken away first.
    OffersHTTP(OffersHTTPDelegate* delegate, std::shared_ptr<DataStore> store, std::int32_t orientationMask);
    ~OffersHTTP();

    void SetDelegate(OffersHTTPDelegate* delegate) { delegate_ = delegate; }
    const std::string& GetUserId() const { return clientFactory_->GetUserId(); }
    ClientFactory& GetClientFactory() const { return *clientFactory_; }

    /// On the next turn.
    void DownloadLatestOfferDataViaMainThread();
    void DownloadLatestOfferData();
    /// The feed's address below the server, with its eleven fields.
    std::string BuildFeedPath() const;

    void CancelAllOutstandingRequests();
    void ClearData();

private:
    void OnFeedReply(const HttpResponse& response);
    void ProcessOfferData(const std::shared_ptr<OffersServerData>& serverData);
    /// The reply's offers in the order of its provider, which the session is told of.
    void ShuffleOfferDataWithListProvider(const std::shared_ptr<OffersServerData>& serverData);
    /// Each offer's picture order, its arrival at the session and the fetch of its page.
    void ProcessOfferListFromServer(const OfferList& offers);
    void QueueImageDownloadsForOffers(const OfferList& offers, const OfferConfig* config);
    void StartQueuedDownloads();
    void DownloadImageForOffer(const OfferImageResource& resource);
    void OnImageDownloadComplete(const OfferImageResource& resource, const HttpResponse& response);
    void DownloadInterstitialData(const std::shared_ptr<OfferData>& offer);
    void OnInterstitialReply(const std::string& identifier, const HttpResponse& response);
    /// Keeps an archive already there.
    static bool WriteZipFileData(const std::string& body, const std::string& identifier);
    /// A page already unpacked counts as done; a broken archive is deleted, so that a later start fetches it
    /// again.
    static bool UnzipInterstitialForOffer(const std::string& identifier);
    void StartTransfer(const std::string& url, RestClient::Completion completion);
    void EndTransfer();

    OffersHTTPDelegate* delegate_;
    std::unique_ptr<OffersClientFactory> clientFactory_;
    std::shared_ptr<DataStore> dataStore_;
    std::string offersBaseUrl_;
    std::int32_t orientationMask_;
    /// Pictures and pages wait here while as many transfers as the configuration allows are running.
    std::vector<std::pair<std::string, RestClient::Completion>> waiting_;
    std::size_t running_ = 0;
    std::size_t concurrentLimit_ = kDefaultConcurrentImageDownloads;
    Lifetime lifetime_;
};

}  // namespace offers
