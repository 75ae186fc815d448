/*
 * Produces ticks for a delegate, either by counting calls to Advance or from a thread that posts a
 * tick to the main thread, waits until it has run and then sleeps. Both ways end in Update. The
 * two threads meet in a TickSignal and in two atomic flags, one asking the thread to stop and one
 * saying that it has.
 */
#include "publisher/bubblegui/gl/update_proxy.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/log.hpp"
#include "base/main_thread.hpp"

namespace bubblegui {
namespace {

constexpr std::uint8_t kThreadUpdateMethod = 2;
constexpr double kRefreshesPerSecond = 60;

void SleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

/// Tells the thread that the tick it posted has run, or that it is to stop waiting.
struct UpdateProxy::TickSignal {
    std::mutex mutex;
    std::condition_variable changed;
    bool tickRun = false;
    bool cancelled = false;

    void Set(bool UpdateProxy::TickSignal::*flag) {
        {
            // Changing the flag under the mutex keeps a wake-up from being lost between the
            // waiter's check and its sleep.
            const std::lock_guard lock(mutex);
            this->*flag = true;
        }
        changed.notify_all();
    }
};

UpdateProxy::UpdateProxy(UpdateProxyDelegate* delegate, std::uint8_t method, std::uint8_t frameInterval)
    : delegate_(delegate), sleep_(SleepFor) {
    // sleep_ and the method must be set by now, as StartUpdating may launch the thread that uses
    // them.
    SetUpdateMethod(method);
    StartUpdating(frameInterval);
}

UpdateProxy::~UpdateProxy() {
    StopUpdating();
}

void UpdateProxy::StartUpdating(std::uint8_t frameInterval) {
    if (running_) StopUpdating();
    frameInterval_ = frameInterval;
    updatesSinceTick_ = 0;
    // An interval of 0 leaves the proxy stopped.
    if (frameInterval_ == 0) return;
    if (updateMethod_ < kThreadUpdateMethod) {
        running_ = true;
    } else if (updateMethod_ == kThreadUpdateMethod) {
        CreateThread(frameInterval_);
        running_ = true;
    }
}

void UpdateProxy::StopUpdating() {
    DestroyThread();
    running_ = false;
}

void UpdateProxy::Advance() {
    // The thread keeps its own time.
    if (!running_ || thread_.joinable()) return;
    // With an interval of 2, the first call counts to 1 and returns; the second reaches 2, resets
    // the count and ticks.
    if (++updatesSinceTick_ < frameInterval_) return;
    updatesSinceTick_ = 0;
    Update();
}

void UpdateProxy::Update() {
    if (delegate_) delegate_->DoUpdate();
}

void UpdateProxy::CreateThread(std::uint8_t frameInterval) {
    // An interval of 2 gives 2 / 60, about 0.033 seconds.
    updateInterval_ = frameInterval / kRefreshesPerSecond;
    threadCancelled_ = false;
    threadFinished_ = false;
    auto signal = std::make_shared<TickSignal>();
    tickSignal_ = signal;
    // Guarded here, on the main thread: the thread only copies it. The tick may free this proxy, so it
    // keeps the signal itself.
    const std::function<void()> update = threadLifetime_.Guard([this] { Update(); });
    std::function<void()> tick = [update, signal] {
        update();
        signal->Set(&TickSignal::tickRun);
    };
    thread_ = std::thread([this, tick = std::move(tick), signal] {
        ThreadUpdate(tick, *signal);
        threadFinished_ = true;
    });
}

void UpdateProxy::ThreadUpdate(const std::function<void()>& tick, TickSignal& signal) {
    if (threadCancelled_) return;
    do {
        {
            const std::lock_guard lock(signal.mutex);
            // This must precede the post: cleared afterwards, it could wipe out the mark of a tick
            // that had already run, and the thread would wait until cancelled.
            signal.tickRun = false;
        }
        MainThread::PostFromAnyThread(tick);
        {
            std::unique_lock lock(signal.mutex);
            // Waiting for cancelled too avoids a deadlock: while the main thread sits in
            // DestroyThread it cannot run the queued tick.
            signal.changed.wait(lock, [&] { return signal.tickRun || signal.cancelled; });
        }
        sleep_(updateInterval_);
    } while (!threadCancelled_);
}

void UpdateProxy::DestroyThread() {
    if (!thread_.joinable()) return;
    // Set before the signal, so that the woken thread finds it at the loop's end and does not post
    // another tick.
    threadCancelled_ = true;
    tickSignal_->Set(&TickSignal::cancelled);
    while (!threadFinished_) {
        LogInfo("Waiting for GUI thread to finish...");
        SleepFor(updateInterval_);
    }
    thread_.join();
    // After the join no new tick can be posted, so this disarms all that are still queued.
    threadLifetime_.Clear();
    tickSignal_.reset();
}

}  // namespace bubblegui
