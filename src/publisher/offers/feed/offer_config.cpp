/*
 * Turns the JSON of a feed reply into an OfferConfig and interprets its coded text fields.
 * FromJson only copies members, so an unknown algorithm or policy name is kept as text and becomes
 * the default when one of the decoding methods is called. The telemetry switches all go through
 * HasStream, which looks up a single letter.
 */
#include "publisher/offers/feed/offer_config.hpp"

#include <nlohmann/json.hpp>

#include "publisher/offers/support/json_fields.hpp"

namespace offers {

OfferConfig OfferConfig::FromJson(const Json& object) {
    // Designated initializers must follow the order of the fields in the struct, so a new field
    // goes to the same place in both. Some keys differ from their fields: "enforceOrder" fills
    // releaseOffersInOrder, and "maxConcurrentImageDownloads" fills concurrentImageDownloadMax.
    // Numbers are not checked for range here, so their readers must expect negative or fractional
    // values.
    return {
        .releaseOffersInOrder = ReadFlag(object, "enforceOrder").value_or(false),
        .numberOfOffersAutoReleased = ReadNumber(object, "numberOfOffersAutoReleased"),
        .numberOfOffersCornerTap = ReadNumber(object, "numberOfOffersCornerTap"),
        .numberOfOffers = ReadNumber(object, "numberOfOffers"),
        .countryCode = FindString(object, "countryCode"),
        .telemetryStreams = FindString(object, "telemetryStreams"),
        .googleAccount = FindString(object, "googleAccount"),
        .gameName = FindString(object, "gameName"),
        .greyBackground = ReadFlag(object, "greyBackground"),
        .enableGreyBackgroundAfterAutoRelease = ReadFlag(object, "enableGreyBackgroundAfterAutoRelease"),
        .firstOfferWait = ReadNumber(object, "firstOfferWait"),
        .telemetryThrottle = ReadNumber(object, "telemetryThrottle"),
        .latestVersion = FindString(object, "latestVersion"),
        .disableEmbeddedAppStore = ReadFlag(object, "disableEmbeddedAppStore"),
        .disableEmbeddedWebView = ReadFlag(object, "disableEmbeddedWebView"),
        .bubbleSizeAdjust = ReadNumber(object, "bubbleSizeAdjust"),
        .cornerPositionAdjust = ReadNumber(object, "cornerPositionAdjust"),
        .rotationAlgorithm = FindString(object, "rotationAlgorithm"),
        .imageDownloadPolicy = FindString(object, "imageDownloadPolicy"),
        .concurrentImageDownloadMax = ReadNumber(object, "maxConcurrentImageDownloads"),
        .affiliateToken = FindString(object, "affiliateToken"),
        .providerToken = FindString(object, "providerToken"),
        .conversionServerUrl = FindString(object, "conversionServerUrl"),
        .webAppVersion = FindString(object, "webAppVersion"),
    };
}

// Position does not matter but case does: "ve" turns on the streams of 'v' and 'e', while "V"
// turns on neither.
bool OfferConfig::HasStream(char letter) const {
    return telemetryStreams && telemetryStreams->find(letter) != std::string::npos;
}

// An absent name and an unknown one both give Default; only the rotationAlgorithm field itself
// tells them apart. A new algorithm needs a comparison here besides its enumerator, or its name
// falls through to Default.
RotationAlgorithm OfferConfig::GetDecodedRotationAlgorithm() const {
    if (!rotationAlgorithm) return RotationAlgorithm::Default;
    if (*rotationAlgorithm == "ORDERED_LIST") return RotationAlgorithm::OrderedList;
    if (*rotationAlgorithm == "ROUND_ROBIN") return RotationAlgorithm::RoundRobin;
    if (*rotationAlgorithm == "COMPLETELY_RANDOM") return RotationAlgorithm::CompletelyRandom;
    if (*rotationAlgorithm == "WEIGHTED_RANDOM") return RotationAlgorithm::WeightedRandom;
    return RotationAlgorithm::Default;
}

ImageDownloadPolicy OfferConfig::GetDecodedImageDownloadPolicy() const {
    if (!imageDownloadPolicy) return ImageDownloadPolicy::Default;
    if (*imageDownloadPolicy == "OFFER_ORDER") return ImageDownloadPolicy::OfferOrder;
    if (*imageDownloadPolicy == "FIRST_IMAGE_PRIORITY") return ImageDownloadPolicy::FirstImagePriority;
    return ImageDownloadPolicy::Default;
}

}  // namespace offers
