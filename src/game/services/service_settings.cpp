/*
 * Reads one setting per call from the current configuration and returns the literal beside it when
 * the setting is absent; nothing is kept between calls.
 */
#include "game/services/service_settings.hpp"

#include "base/config.hpp"
#include "game/prelude.hpp"

namespace game {

// FacebookService appends paths such as /me directly, so a configured value must not end in a
// slash.
std::string ServiceSettings::GetSocialUrl() {
    return Config::Current().Get("social.url", "http://social.localhost");
}

std::string ServiceSettings::GetSocialAppId() {
    return Config::Current().Get("social.app_id", "brellivantor");
}

// SocialProfile appends /signin, /upload and the like, so this one also goes without a final
// slash.
std::string ServiceSettings::GetProfileUrl() {
    return Config::Current().Get("profile.url", "http://profile.localhost");
}

std::string ServiceSettings::GetBannerUrl() {
    return Config::Current().Get("banner.url", "http://ads.localhost/banner");
}

std::string ServiceSettings::GetBannerTestUrl() {
    return Config::Current().Get("banner.test_url", "http://ads.localhost/test-banner");
}

std::string ServiceSettings::GetTextsUrl() {
    return Config::Current().Get("texts.url", "http://content.localhost/texts/");
}

std::string ServiceSettings::GetAdsApiKey() {
    return Config::Current().Get("ads.api_key", "brellivantor");
}

std::string ServiceSettings::GetStorePageUrl() {
    return Config::Current().Get("store.page_url", "http://store.localhost/brellivantor");
}

}  // namespace game
