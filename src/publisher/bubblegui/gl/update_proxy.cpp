#include "publisher/bubblegui/gl/update_proxy.hpp"

namespace bubblegui {
namespace {

constexpr std::uint8_t kLastUpdateMethod = 2;

}  // namespace

UpdateProxy::UpdateProxy(UpdateProxyDelegate* delegate, std::uint8_t method, std::uint8_t frameInterval)
    : delegate_(delegate) {
    SetUpdateMethod(method);
    StartUpdating(frameInterval);
}

void UpdateProxy::StartUpdating(std::uint8_t frameInterval) {
    frameInterval_ = frameInterval;
    updatesSinceTick_ = 0;
    running_ = updateMethod_ <= kLastUpdateMethod && frameInterval_ > 0;
}

void UpdateProxy::Advance() {
    if (!running_) return;
    if (++updatesSinceTick_ < frameInterval_) return;
    updatesSinceTick_ = 0;
    if (delegate_) delegate_->DoUpdate();
}

}  // namespace bubblegui
