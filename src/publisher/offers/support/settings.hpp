#pragma once

#include <string>

#include "base/config.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

// How the library names itself to its servers.
inline constexpr const char* kLibraryVersion = "3.2";
inline constexpr const char* kLibraryBuild = "526";
inline constexpr const char* kLibraryIdentity = "offers-3.2-526";

/// A value that the `--config` file may replace; docs/services.md lists them.
struct Setting {
    const char* name;
    const char* fallback;

    std::string Get() const { return Config::Current().Get(name, fallback); }
};

namespace settings {
inline constexpr Setting kBundleId{"publisher.bundle_id", "org.brellivantor.game"};
inline constexpr Setting kTermsUrl{"terms.url", "http://terms.localhost"};
inline constexpr Setting kLegalUrl{"legal.url", "http://legal.localhost"};
inline constexpr Setting kCertificationDomain{"legal.certification_domain", ""};
inline constexpr Setting kOffersUrl{"offers.url", "http://offers.localhost"};
/// Where the offers' pictures and pages are; its name is looked up early, so that they come sooner.
inline constexpr Setting kOffersContentHost{"offers.content_host", "offers-content.localhost"};
/// Present and empty: the player may not be tracked. Absent: a random id kept in the data folder.
inline constexpr Setting kAdvertisingId{"publisher.advertising_id", ""};
inline constexpr Setting kAnalyticsUrl{"analytics.url", "http://analytics.localhost/collect"};
inline constexpr Setting kAnalyticsProperty{"analytics.property", "BRV-OFFERS-1"};
inline constexpr Setting kAffiliateUrl{"affiliate.url", "http://affiliate.localhost"};
/// Ends in a slash: the tracker's requests are appended to it.
inline constexpr Setting kConversionUrl{"conversion.url", "http://conversions.localhost/tracker/"};
inline constexpr Setting kIncentivesUrl{"incentives.url", "http://incentives.localhost"};
/// Cut off the front of an application id to give the incentives server's short id.
inline constexpr Setting kBundleIdPrefix{"incentives.bundle_prefix", "org.brellivantor"};
/// A source or target that stands for every application, for trying incentives out.
inline constexpr Setting kTestAppId{"incentives.test_app_id", "org.brellivantor.incentivetest"};
}  // namespace settings

/// Writes the two lines with which every kind of session announces itself.
void LogSessionStart(std::string_view kind);

}  // namespace offers

// The store, and the links that lead there.
namespace offers::settings {
/// Its host, found anywhere in a link, makes the link a store link.
inline constexpr Setting kStoreUrl{"store.url", "http://store.localhost"};
/// The product sheet's page; the store id follows.
inline constexpr Setting kStoreSheetUrl{"store.sheet_url", "http://store.localhost/sheet/"};
inline constexpr Setting kAffiliateToken{"store.affiliate_token", "brv7q2k"};
inline constexpr Setting kProviderToken{"store.provider_token", "40719"};
}  // namespace offers::settings
