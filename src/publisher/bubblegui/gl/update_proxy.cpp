#include "publisher/bubblegui/gl/update_proxy.hpp"

#include <chrono>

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

UpdateProxy::UpdateProxy(UpdateProxyDelegate* delegate, std::uint8_t method, std::uint8_t frameInterval)
    : delegate_(delegate) {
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
    if (++updatesSinceTick_ < frameInterval_) return;
    updatesSinceTick_ = 0;
    Update();
}

void UpdateProxy::Update() {
    if (delegate_) delegate_->DoUpdate();
}

void UpdateProxy::CreateThread(std::uint8_t frameInterval) {
    updateInterval_ = frameInterval / kRefreshesPerSecond;
    threadCancelled_ = false;
    threadFinished_ = false;
    // Guarded here, on the main thread: the thread only copies it.
    std::function<void()> tick = threadLifetime_.Guard([this] { Update(); });
    thread_ = std::thread([this, tick = std::move(tick)] {
        ThreadUpdate(tick);
        threadFinished_ = true;
    });
}

void UpdateProxy::ThreadUpdate(const std::function<void()>& tick) {
    if (threadCancelled_) return;
    do {
        MainThread::PostFromAnyThread(tick);
        SleepFor(updateInterval_);
    } while (!threadCancelled_);
}

void UpdateProxy::DestroyThread() {
    if (!thread_.joinable()) return;
    threadCancelled_ = true;
    while (!threadFinished_) {
        LogInfo("Waiting for GUI thread to finish...");
        SleepFor(updateInterval_);
    }
    thread_.join();
    threadLifetime_.Clear();
}

}  // namespace bubblegui
