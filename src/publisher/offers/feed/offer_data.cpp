/*
 * Turns one object of the feed's JSON into a shared offer with its pictures, and carries that
 * offer through its time on screen. Fetched pictures are stored by address, and they decide
 * whether the offer can be shown. What the GUI reports goes to telemetry through one function and,
 * for activation and release, also to the event handler's lists. Opening a web or store link takes
 * two steps: the offer subscribes to the completion and asks the handler to open the link, then
 * reports the opening only if the completion says it succeeded.
 */
#include "publisher/offers/feed/offer_data.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "publisher/offers/feed/package_folders.hpp"
#include "publisher/offers/support/json_fields.hpp"
#include "publisher/offers/telemetry/offers_telemetry_proxy.hpp"

namespace offers {
namespace {

/// A numeric identifier stands for its decimal text.
std::optional<std::string> ReadIdentifier(const Json& object) {
    // Text wins; a number is looked for only when no text is found, so 7 and "7" give the same
    // identifier.
    if (auto text = FindString(object, "id")) return text;
    if (const auto number = FindInteger(object, "id")) return std::to_string(*number);
    return std::nullopt;
}

enum class OfferEvent { Display, Release, Close, Activate, WebpageOpen, AppstoreOpen, InterstitialClickThru };

/// Every report of an offer passes here on its way to the offer's telemetry.
void Report(const std::shared_ptr<OffersTelemetryProxy>& proxy, OfferEvent event, const OfferData& offer,
            const OfferEventData& data) {
    // An offer without a proxy goes unreported, while the rest of its handling goes on.
    if (!proxy) return;
    switch (event) {
        case OfferEvent::Display: proxy->LogDisplayEventForOffer(offer, data); break;
        case OfferEvent::Release: proxy->LogReleaseEventForOffer(offer, data); break;
        case OfferEvent::Close: proxy->LogCloseEventForOffer(offer, data); break;
        case OfferEvent::Activate: proxy->LogActivateEventForOffer(offer, data); break;
        case OfferEvent::WebpageOpen: proxy->LogWebpageOpenEventForOffer(offer, data); break;
        case OfferEvent::AppstoreOpen: proxy->LogAppstoreOpenEventForOffer(offer, data); break;
        case OfferEvent::InterstitialClickThru:
            proxy->LogInterstitialClickThruEventForOffer(offer, data);
            break;
    }
}

}  // namespace

std::shared_ptr<OfferImageBundleData> OfferImageBundleData::FromJson(const Json& object) {
    auto bundle = std::make_shared<OfferImageBundleData>();
    bundle->imageUrl = FindString(object, "imageUrl");
    bundle->imageName = FindString(object, "imageName");
    bundle->weight = ReadNumber(object, "weight");
    return bundle;
}

std::shared_ptr<OfferData> OfferData::FromJson(const Json& object) {
    auto offer = std::make_shared<OfferData>();
    offer->type = FindString(object, "type");
    offer->href = FindString(object, "href");
    offer->identifier = ReadIdentifier(object);
    offer->interstitialPackage = FindString(object, "htmlPackage");
    offer->name = FindString(object, "name");
    offer->embedded = ReadFlag(object, "embeddedWebView");
    offer->targetBundleId = FindString(object, "targetBundleId");
    offer->weightedPriority = ReadNumber(object, "weightedPriority");
    // The one member with a fallback, so code that picks a transition need not test for absence.
    offer->transitionType = FindString(object, "transitionType").value_or(kNoTransition);
    offer->splitGroup = FindString(object, "splitGroup");
    if (const Json* bundles = FindMember(object, "imageBundles"); bundles && bundles->is_array()) {
        for (const Json& bundle : *bundles) {
            // Entries that are not objects are skipped, so positions can shift: of an object, a
            // number and an object, the last gets index 1.
            if (bundle.is_object()) offer->imageBundles.push_back(OfferImageBundleData::FromJson(bundle));
        }
    }
    offer->affiliateRedirectUrl = FindString(object, "affiliateRedirectUrl");
    offer->assetLimit = ReadNumber(object, "assetLimit");
    return offer;
}

const std::string& OfferData::GetIdentifier() const {
    // A static empty string lets the result be a reference even without an identifier; a local one
    // would leave the caller with a dangling reference.
    static const std::string none;
    return identifier ? *identifier : none;
}

std::size_t OfferData::GetMaximumNumberOfImagesToDisplay() const {
    // With five bundles, a limit of 2.7 gives 2, while 0.5, NaN or no limit gives 3. The cap of
    // 1e6 comes before the cast, because converting a double too large for the integer type is
    // undefined.
    std::size_t limit = kDefaultAssetLimit;
    // A limit below one picture, or one that is not a count at all, is no limit the feed meant.
    if (assetLimit && *assetLimit >= 1) limit = static_cast<std::size_t>(std::min(*assetLimit, 1e6));
    return std::min(limit, imageBundles.size());
}

std::vector<std::shared_ptr<const Image>> OfferData::GetOfferImages() const {
    std::vector<std::shared_ptr<const Image>> images;
    // The limit counts bundles, not arrived pictures. With a limit of 3 and only the fourth
    // picture fetched, the result is empty, so the order of `imageBundles` decides which pictures
    // can be shown.
    const std::size_t count = GetMaximumNumberOfImagesToDisplay();
    for (std::size_t i = 0; i < count; ++i) {
        if (imageBundles[i]->image) images.push_back(imageBundles[i]->image);
    }
    return images;
}

bool OfferData::IsReadyToDisplay() const {
    // The disk is looked at only for an interstitial that already has a picture.
    return !GetOfferImages().empty() && (!IsType(kTypeInterstitial) || InterstitialDirectoryExists());
}

std::filesystem::path OfferData::GetInterstitialDirectory() const {
    return GetInterstitialPageFolder(GetIdentifier());
}

bool OfferData::InterstitialDirectoryExists() const {
    const std::filesystem::path folder = GetInterstitialDirectory();
    // With an error code, a file system failure reads as a missing folder instead of throwing.
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

void OfferData::ImageDownloaded(std::shared_ptr<const Image> image, const std::string& url) {
    for (const auto& bundle : imageBundles) {
        // Bundles may share an address, so the search does not stop at the first match. Copying
        // here keeps `image` usable for the test and the move below.
        if (bundle->imageUrl && *bundle->imageUrl == url) bundle->image = image;
    }
    // The event is raised even when no bundle matched the address.
    OfferImagesUpdate update{.identifier = GetIdentifier()};
    if (image) {
        update.image = std::move(image);
        update.imageLimit = GetMaximumNumberOfImagesToDisplay();
    }
    ImagesUpdated.Raise(update);
}

// Telemetry hears of the activation first, then the type picks the action, and the identifier
// joins the activated list last. An offer of another type, or of none, is reported and listed but
// opens nothing. The offer must be held by a shared_ptr, or `shared_from_this` throws.
void OfferData::ActivateOfferWithData(const OfferEventData& data) {
    const auto self = shared_from_this();  // a handler may drop the last other holder
    Report(telemetryProxy_, OfferEvent::Activate, *this, data);
    if (eventHandler_) {
        if (IsType(kTypeWebLink)) {
            ObserveOpenUrl(PendingLink::WebPage);
            eventHandler_->OpenOfferUrl(href.value_or(""), embedded.value_or(false), data);
        } else if (IsType(kTypeInterstitial)) {
            // No wait is set up here; RegisterForOpenAppstoreUrlViaInterstitialComplete does that
            // once the page leads to the store.
            eventHandler_->PresentInterstitialAdsForOffer(self, data);
        } else if (IsType(kTypeStore)) {
            ObserveOpenUrl(PendingLink::Store);
            // A store link asks for the embedded view whatever the feed's own flag says.
            eventHandler_->OpenOfferUrl(href.value_or(""), true, data);
        }
    }
    // Tested again, since the calls above may have taken the handler away.
    if (eventHandler_) eventHandler_->AddOfferToActivatedList(GetIdentifier());
}

void OfferData::OfferWasDisplayedWithData(const OfferEventData& data) {
    Report(telemetryProxy_, OfferEvent::Display, *this, data);
}

void OfferData::OfferWasReleasedWithData(const OfferEventData& data) {
    Report(telemetryProxy_, OfferEvent::Release, *this, data);
    // Release, not display, puts the offer on the displayed list.
    if (eventHandler_) eventHandler_->AddOfferToDisplayedList(GetIdentifier());
}

void OfferData::OfferWasClosedWithData(const OfferEventData& data) {
    Report(telemetryProxy_, OfferEvent::Close, *this, data);
}

void OfferData::RegisterForOpenAppstoreUrlViaInterstitialComplete() {
    ObserveOpenUrl(PendingLink::StoreViaInterstitial);
}

void OfferData::ObserveOpenUrl(PendingLink kind) {
    // The old wait ends even when no handler can give a new one, so a late completion is not
    // reported under an outdated kind.
    openUrlCompleted_ = {};
    if (!eventHandler_) return;
    openUrlCompleted_ = eventHandler_->ObserveOpenUrlCompleted(
        [this, kind](const OpenUrlCompletion& completion) { OnOpenUrlCompleted(kind, completion); });
}

// A failed opening also uses up the wait, so a later success needs a new subscription. `kind`
// comes by value and stays valid after the callback that captured it is dropped.
void OfferData::OnOpenUrlCompleted(PendingLink kind, const OpenUrlCompletion& completion) {
    openUrlCompleted_ = {};  // one activation, one report
    if (!completion.opened) return;
    switch (kind) {
        case PendingLink::WebPage:
            Report(telemetryProxy_, OfferEvent::WebpageOpen, *this, completion.activationData);
            break;
        case PendingLink::Store:
            Report(telemetryProxy_, OfferEvent::AppstoreOpen, *this, completion.activationData);
            break;
        case PendingLink::StoreViaInterstitial:
            Report(telemetryProxy_, OfferEvent::InterstitialClickThru, *this, completion.activationData);
            break;
    }
}

}  // namespace offers
