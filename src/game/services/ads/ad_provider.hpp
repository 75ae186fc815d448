#pragma once

#include <string_view>

namespace game {

/// The places that advertisements are booked for.
struct AdZone {
    static constexpr const char* kFirstBreak = "break1";
    static constexpr const char* kSecondBreak = "break2";
    static constexpr const char* kRewarded = "rewarded";
    /// No advertisements are booked here, so a test break shows only the game's own panel.
    static constexpr const char* kTest = "test";
};

/// The game, as something that shows an advertisement sees it.
class IAdHost {
public:
    virtual ~IAdHost() = default;

    /// An advertisement is about to cover the game, or has gone.
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    /// The player has earned the reward of a video.
    virtual void RaiseNotice() = 0;
};

/// Something that can show advertisements.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    /// Asking also lets the provider fetch one.
    virtual bool IsAdAvailable(std::string_view zone) = 0;
    /// Does nothing when there is none.
    virtual void ShowAd(std::string_view zone) = 0;
};

}  // namespace game
