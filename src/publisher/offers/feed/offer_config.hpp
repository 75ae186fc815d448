#pragma once

#include <optional>
#include <string>

#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// How the offers are put in order before each showing.
enum class RotationAlgorithm { Default, OrderedList, RoundRobin, CompletelyRandom, WeightedRandom };

/// In which order the offers' pictures are fetched.
enum class ImageDownloadPolicy { Default, OfferOrder, FirstImagePriority };

/// What a feed reply says about how the offers are shown, fetched and reported. Every value the reply lacks
/// stays absent: whoever reads a value applies their own default.
struct OfferConfig {
    bool releaseOffersInOrder = false;
    std::optional<double> numberOfOffersAutoReleased;
    std::optional<double> numberOfOffersCornerTap;
    std::optional<double> numberOfOffers;
    std::optional<std::string> countryCode;
    std::optional<std::string> telemetryStreams;
    std::optional<std::string> googleAccount;
    std::optional<std::string> gameName;
    std::optional<bool> greyBackground;
    std::optional<bool> enableGreyBackgroundAfterAutoRelease;
    std::optional<double> firstOfferWait;  ///< seconds
    std::optional<double> telemetryThrottle;
    std::optional<std::string> latestVersion;
    std::optional<bool> disableEmbeddedAppStore;
    std::optional<bool> disableEmbeddedWebView;
    std::optional<double> bubbleSizeAdjust;
    std::optional<double> cornerPositionAdjust;
    std::optional<std::string> rotationAlgorithm;
    std::optional<std::string> imageDownloadPolicy;
    std::optional<double> concurrentImageDownloadMax;
    std::optional<std::string> affiliateToken;
    std::optional<std::string> providerToken;
    std::optional<std::string> conversionServerUrl;
    std::optional<std::string> webAppVersion;

    /// Members of the wrong type count as absent.
    static OfferConfig FromJson(const Json& object);

    // Each stream is on when its letter is in `telemetryStreams`; without streams all are off.
    bool IsTelemetryStreamTendrivoxEnabled() const { return HasStream('c'); }
    bool IsTelemetryStreamGoogleEventsEnabled() const { return HasStream('e'); }
    bool IsTelemetryStreamGooglePageViewsEnabled() const { return HasStream('v'); }
    bool IsTelemetryStreamAffiliateEnabled() const { return HasStream('a'); }
    bool IsTelemetryStreamConversionEnabled() const { return HasStream('o'); }

    /// Names are matched exactly; an unknown one is the default.
    RotationAlgorithm GetDecodedRotationAlgorithm() const;
    ImageDownloadPolicy GetDecodedImageDownloadPolicy() const;

private:
    bool HasStream(char letter) const;
};

}  // namespace offers
