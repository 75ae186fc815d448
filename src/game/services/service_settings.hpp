#pragma once

#include <string>

namespace game {

/// The addresses and keys of the online services. Each is a setting of the --config file; by default
/// they name the servers that run inside the game.
struct ServiceSettings {
    static std::string GetSocialUrl();      ///< social.url
    static std::string GetSocialAppId();    ///< social.app_id
    static std::string GetProfileUrl();     ///< profile.url
    static std::string GetBannerUrl();      ///< banner.url
    static std::string GetBannerTestUrl();  ///< banner.test_url
    /// Ends in `/`: a text's key follows.
    static std::string GetTextsUrl();      ///< texts.url
    static std::string GetAdsApiKey();     ///< ads.api_key
    static std::string GetStorePageUrl();  ///< store.page_url
};

}  // namespace game
