#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "base/singleton.hpp"
#include "game/services/social/facebook_platform.hpp"

namespace framework {
class GameWindow;
}

namespace game {

class MainGame;

/// A reminder that has fallen due.
struct LocalNotification {
    std::string text;
    std::map<std::string, std::string> userInfo;
};

struct LaunchOptions {
    /// One that fell due while the game was closed.
    std::optional<LocalNotification> localNotification;
};

/// What the platform talks to: makes and runs the game, and passes on what the platform has to tell it.
/// The GamePlatform and the data folder must exist first.
class AppDelegate : public Singleton<AppDelegate> {
public:
    static constexpr int kLandscapeOrientations = 24;

    AppDelegate();
    ~AppDelegate();

    Event<const LocalNotification&> LocalNotificationReceived;
    /// With the bits of the notification types that the player allowed.
    Event<int> NotificationSettingsRegistered;

    /// Launches the game and runs it in real time to its end. Answers the process's exit status.
    int Main(LaunchOptions options = {});

    /// Keeps the options and has RunGame called from the main thread's queue.
    bool FinishedLaunching(LaunchOptions options);
    /// Makes and initialises the game. A failure is logged and shown, and leaves no game.
    void RunGame();

    /// Null before RunGame, and when that failed.
    MainGame* GetGame() const { return game_.get(); }
    GameWindow* GetWindow() const;
    const LaunchOptions& GetLaunchOptions() const { return launchOptions_; }
    void SetLaunchOptions(LaunchOptions options) { launchOptions_ = std::move(options); }
    static constexpr int GetSupportedInterfaceOrientations() { return kLandscapeOrientations; }

    bool OpenUrl(const OpenUrlRequest& request);
    void ReceivedLocalNotification(const LocalNotification& notification) {
        LocalNotificationReceived.Raise(notification);
    }
    void DidRegisterUserNotificationSettings(int types) { NotificationSettingsRegistered.Raise(types); }

private:
    LaunchOptions launchOptions_;
    std::unique_ptr<MainGame> game_;
    Lifetime lifetime_;
};

}  // namespace game
