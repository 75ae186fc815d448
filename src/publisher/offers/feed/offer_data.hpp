#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "base/json.hpp"
#include "base/lifetime.hpp"
#include "framework/graphics/image.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

class AssetListProvider;
class OfferData;
class OffersTelemetryProxy;

/// What a bubble tells about itself when something happens to its offer. It travels unchanged to the
/// telemetry; either value may be missing.
struct OfferEventData {
    /// The bubble's number among those the GUI has made, from 0.
    std::optional<unsigned> index;
    /// Which of the offer's pictures the bubble shows.
    std::optional<unsigned> iconIndex;
};

/// One picture of an offer. `image` stays null until it has been fetched and decoded.
struct OfferImageBundleData {
    std::optional<std::string> imageUrl;
    std::optional<std::string> imageName;
    /// Rotation may raise a weight that is too small, and the record then keeps the new one.
    std::optional<double> weight;
    std::shared_ptr<const Image> image;

    /// Members of the wrong type count as absent.
    static std::shared_ptr<OfferImageBundleData> FromJson(const Json& object);
};

/// Raised on an offer when one of its pictures has arrived or failed.
struct OfferImagesUpdate {
    std::string identifier;
    /// Null when the picture could not be decoded; the limit is then absent too.
    std::shared_ptr<const Image> image;
    std::optional<std::size_t> imageLimit;
};

/// What the link handler reports once a link of an offer has been opened, or has failed to.
struct OpenUrlCompletion {
    bool opened = false;
    OfferEventData activationData;
};

/// Carries out what the player does with an offer. The session is the one handler.
class OfferEventHandler {
public:
    virtual ~OfferEventHandler() = default;

    virtual void AddOfferToActivatedList(const std::string& identifier) = 0;
    virtual void AddOfferToDisplayedList(const std::string& identifier) = 0;
    virtual void PresentInterstitialAdsForOffer(const std::shared_ptr<OfferData>& offer,
                                                const OfferEventData& data) = 0;
    virtual void OpenOfferUrl(const std::string& url, bool embedded, const OfferEventData& data) = 0;
    /// The completion of the next link that is opened. The answer may come inside `OpenOfferUrl`, so
    /// subscribe before asking.
    [[nodiscard]] virtual Subscription ObserveOpenUrlCompleted(
        std::function<void(const OpenUrlCompletion&)> handler) = 0;
};

/// One offer of the feed. The feed's members are kept as they came, absent when the reply lacked them or
/// gave the wrong type. Offers are shared by the feed, the session and the bubbles, and are told apart by
/// identity, not by their members.
class OfferData : public std::enable_shared_from_this<OfferData> {
public:
    /// What an offer of unknown type gets.
    static constexpr const char* kNoTransition = "none";
    static constexpr const char* kTypeWebLink = "weblink";
    static constexpr const char* kTypeInterstitial = "interstitial";
    static constexpr const char* kTypeStore = "apple";
    /// The pictures shown when the feed sets no limit.
    static constexpr std::size_t kDefaultAssetLimit = 3;

    /// A numeric `id` becomes its decimal text.
    static std::shared_ptr<OfferData> FromJson(const Json& object);

    /// Per-picture display times of an animated change; the feed never sends them.
    std::optional<std::vector<double>> offerImageTimes;
    std::string transitionType = kNoTransition;
    std::optional<std::string> identifier;
    std::optional<std::string> type;
    std::optional<std::string> interstitialPackage;
    std::optional<std::string> href;
    std::optional<std::string> name;
    std::optional<bool> embedded;
    std::optional<std::string> targetBundleId;
    std::optional<double> weightedPriority;
    std::optional<std::string> splitGroup;
    std::vector<std::shared_ptr<OfferImageBundleData>> imageBundles;
    std::optional<double> assetLimit;
    std::optional<std::string> affiliateRedirectUrl;

    /// Raised after `ImageDownloaded` has stored a picture, for the bubbles that show this offer.
    Event<const OfferImagesUpdate&> ImagesUpdated;

    OfferEventHandler* GetEventHandler() const { return eventHandler_; }
    /// The handler must outlive the offer or be taken away first.
    void SetEventHandler(OfferEventHandler* handler) { eventHandler_ = handler; }
    const std::shared_ptr<OffersTelemetryProxy>& GetTelemetryProxy() const { return telemetryProxy_; }
    void SetTelemetryProxy(std::shared_ptr<OffersTelemetryProxy> proxy) {
        telemetryProxy_ = std::move(proxy);
    }
    const std::shared_ptr<AssetListProvider>& GetAssetListProvider() const { return assetListProvider_; }
    void SetAssetListProvider(std::shared_ptr<AssetListProvider> provider) {
        assetListProvider_ = std::move(provider);
    }

    /// The identifier, or empty.
    const std::string& GetIdentifier() const;
    bool IsType(std::string_view wanted) const { return type && *type == wanted; }

    /// The smaller of the limit and the number of pictures.
    std::size_t GetMaximumNumberOfImagesToDisplay() const;
    /// The pictures that have arrived, among the first ones up to the limit.
    std::vector<std::shared_ptr<const Image>> GetOfferImages() const;
    /// It has a picture, and an interstitial also has its page.
    bool IsReadyToDisplay() const;
    /// The unpacked page of an interstitial; empty when the identifier cannot name a folder.
    std::filesystem::path GetInterstitialDirectory() const;
    bool InterstitialDirectoryExists() const;

    /// Gives the picture to every bundle of that address (null clears theirs), then raises `ImagesUpdated`.
    void ImageDownloaded(std::shared_ptr<const Image> image, const std::string& url);

    // What the GUI reports of the offer's bubble.
    void ActivateOfferWithData(const OfferEventData& data);
    void OfferWasDisplayedWithData(const OfferEventData& data);
    void OfferWasReleasedWithData(const OfferEventData& data);
    void OfferWasClosedWithData(const OfferEventData& data);
    /// The interstitial page is leading to the store: the completion counts as a click-through.
    void RegisterForOpenAppstoreUrlViaInterstitialComplete();

private:
    enum class PendingLink { WebPage, Store, StoreViaInterstitial };

    void ObserveOpenUrl(PendingLink kind);
    void OnOpenUrlCompleted(PendingLink kind, const OpenUrlCompletion& completion);

    OfferEventHandler* eventHandler_ = nullptr;
    std::shared_ptr<OffersTelemetryProxy> telemetryProxy_;
    std::shared_ptr<AssetListProvider> assetListProvider_;
    /// One link at a time; a new activation replaces the wait for the last.
    Subscription openUrlCompleted_;
};

}  // namespace offers
