#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "base/lifetime.hpp"
#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

class UpdateProxyDelegate {
public:
    virtual void DoUpdate() = 0;

protected:
    ~UpdateProxyDelegate() = default;
};

/// Makes the GUI's ticks. Methods 0 (display link) and 1 (timer) count the game's updates (60 a second):
/// one tick for every `frameInterval` of them. Method 2 runs a thread of its own that sleeps
/// `frameInterval` / 60 s after each tick, however long the tick took; the thread only keeps time, and
/// every tick it makes is run on the main thread, from its queue. The thread waits for its tick to have run
/// before it sleeps, so two ticks never follow each other without a whole interval between them. Any other
/// method value runs nothing.
///
/// Main thread only. Stopping method 2 waits for its thread to end, and drops the ticks it left queued.
class UpdateProxy {
public:
    UpdateProxy(UpdateProxyDelegate* delegate, std::uint8_t method, std::uint8_t frameInterval);
    UpdateProxy(const UpdateProxy&) = delete;
    UpdateProxy& operator=(const UpdateProxy&) = delete;
    ~UpdateProxy();

    void StartUpdating(std::uint8_t frameInterval);
    void StopUpdating();
    bool IsUpdating() const { return running_; }
    /// Does not restart a running proxy: stop it first.
    void SetUpdateMethod(std::uint8_t method) { updateMethod_ = method; }
    std::uint8_t GetUpdateMethod() const { return updateMethod_; }
    void SetDelegate(UpdateProxyDelegate* delegate) { delegate_ = delegate; }
    /// How the thread of method 2 sleeps after each tick, in seconds. Set it before that thread starts.
    void SetSleep(std::function<void(double)> sleep) { sleep_ = std::move(sleep); }

    /// One game update.
    void Advance();

private:
    void CreateThread(std::uint8_t frameInterval);
    void DestroyThread();
    struct TickSignal;

    void ThreadUpdate(const std::function<void()>& tick, TickSignal& signal);
    void Update();

    UpdateProxyDelegate* delegate_;
    std::uint8_t updateMethod_ = 0;
    std::uint8_t frameInterval_ = 2;
    bool running_ = false;
    int updatesSinceTick_ = 0;
    /// Seconds that the thread sleeps after each tick.
    double updateInterval_ = 2.0 / 60;
    std::function<void(double)> sleep_;
    std::thread thread_;
    /// Shared with the ticks, which may outlive the proxy in the main thread's queue or in the tick itself.
    std::shared_ptr<TickSignal> tickSignal_;
    std::atomic<bool> threadCancelled_ = false;
    std::atomic<bool> threadFinished_ = false;
    /// The thread's ticks that are still queued do nothing once it has been stopped.
    Lifetime threadLifetime_;
};

}  // namespace bubblegui
