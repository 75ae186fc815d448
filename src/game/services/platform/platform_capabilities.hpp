#pragma once

namespace game {

/// What this build offers.
struct PlatformCapabilities {
    /// Developer tool: see IsFeatureToggleOff.
    static inline bool FeatureToggle = false;

    static constexpr bool HasGameService = true;
    static constexpr bool GameServiceAvailable = true;
    static constexpr bool CanShowAds = true;
    static constexpr bool HasAdMediation = true;
    static constexpr bool CanUpload = true;
    static constexpr bool CanShare = true;
    static constexpr bool CanOpenStorePage = true;

    /// Whether the player is old enough for the social network.
    static bool IsSocialAvailable();
    static bool ShowGameServiceSignIn();
    static bool IsFeatureToggleOff() { return !FeatureToggle; }
};

}  // namespace game
