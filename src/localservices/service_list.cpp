/*
 * Builds one object for each local server and maps host names to them, which is where a request's
 * host gets its service. Ownership is shared, so one object can stand under several hosts or be
 * held by another service. A new service is reached only once it has an entry here.
 */
#include "localservices/service_list.hpp"

#include "localservices/game/banner_service.hpp"
#include "localservices/game/profile_service.hpp"
#include "localservices/game/run_service.hpp"
#include "localservices/game/social_service.hpp"
#include "localservices/game/text_service.hpp"
#include "localservices/publisher/incentives_service.hpp"
#include "localservices/publisher/offers_service.hpp"
#include "localservices/publisher/page_service.hpp"
#include "localservices/publisher/store_service.hpp"
#include "localservices/publisher/telemetry_services.hpp"
#include "localservices/publisher/terms_service.hpp"

namespace localservices {

// Each call makes a fresh set of services. `TermsService` reads its setting while it is
// constructed, so the configuration has to be in place before this is called.
SortedStringMap<std::shared_ptr<Service>> CreateServices(const Folders& folders) {
    // Made ahead of the table because it is used twice: under its own host and by the profile
    // service, which must work on the same object and not on a second one.
    const auto social = std::make_shared<SocialService>(folders);
    const auto pages = std::make_shared<PageService>(folders.bundle / "server/pages");
    // One object answers both the feed and the content host, so they share its folder and the
    // zipped archive it holds.
    const auto offers = std::make_shared<OffersService>(folders);
    return {
        {SocialService::kHost, social},
        {"profile.localhost", std::make_shared<ProfileService>(folders, social)},
        {RunService::kHost, std::make_shared<RunService>(folders)},
        {"ads.localhost", std::make_shared<BannerService>(folders)},
        {TextService::kHost, std::make_shared<TextService>(folders)},
        {"terms.localhost", std::make_shared<TermsService>()},
        {"legal.localhost", pages},
        {"store.localhost", std::make_shared<StoreService>(folders.bundle / "server/pages")},
        {OffersService::kHost, offers},
        {OffersService::kContentHost, offers},
        {AnalyticsCollectionService::kHost, std::make_shared<AnalyticsCollectionService>(folders)},
        {AffiliateService::kHost, std::make_shared<AffiliateService>(folders)},
        {ConversionTrackerService::kHost, std::make_shared<ConversionTrackerService>(folders)},
        {IncentivesService::kHost, std::make_shared<IncentivesService>(folders)},
    };
}

}  // namespace localservices
