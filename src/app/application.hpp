#pragma once

#include "app/prelude.hpp"
#include "game/services/app_delegate.hpp"
#include "host/host.hpp"
#include "localservices/local_services.hpp"

namespace app {

/// One launch of the game with everything around it, wired the same way for the program and for the playtest
/// driver. The Environment and the GamePlatform must exist first.
class Application {
public:
    Application();

    /// Plays in real time to the end and gives the process's exit status.
    int Run() { return delegate_.Main(GetLaunchOptions()); }
    /// Makes and initialises the game, to be stepped by hand. Throws std::runtime_error when that fails.
    MainGame& Launch();

    localservices::LocalServices& GetLocalServices() { return localServices_; }

private:
    /// Drops what this launch has left in the main thread's queues, once all that follows is gone.
    struct QueueSweeper {
        ~QueueSweeper();
    };

    /// Opens the game's log file before the servers and the host start, so that what they say on the way,
    /// such as why a service is off, is found there and not only on the terminal.
    struct LogOpener {
        LogOpener();
    };

    LaunchOptions GetLaunchOptions() const;

    QueueSweeper sweeper_;
    LogOpener logOpener_;
    // What the game uses goes here, before the delegate, so that it outlives the game.
    localservices::LocalServices localServices_;
    host::Host host_;
    Subscription hostPlatform_;
    Subscription offersGui_;
    AppDelegate delegate_;
    Lifetime lifetime_;
};

}  // namespace app
