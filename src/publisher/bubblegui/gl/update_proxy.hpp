#pragma once

#include <cstdint>

#include "publisher/bubblegui/prelude.hpp"

namespace bubblegui {

class UpdateProxyDelegate {
public:
    virtual void DoUpdate() = 0;

protected:
    ~UpdateProxyDelegate() = default;
};

/// Makes the GUI's ticks out of the game's updates (60 a second): one tick for every `frameInterval` of them.
/// The three update methods (0 display link, 1 timer, 2 own thread) all tick this way, on the main thread in
/// the game's context; any other method value runs nothing.
class UpdateProxy {
public:
    UpdateProxy(UpdateProxyDelegate* delegate, std::uint8_t method, std::uint8_t frameInterval);

    void StartUpdating(std::uint8_t frameInterval);
    void StopUpdating() { running_ = false; }
    bool IsUpdating() const { return running_; }
    /// Does not restart a running proxy: stop it first.
    void SetUpdateMethod(std::uint8_t method) { updateMethod_ = method; }
    std::uint8_t GetUpdateMethod() const { return updateMethod_; }
    void SetDelegate(UpdateProxyDelegate* delegate) { delegate_ = delegate; }

    /// One game update.
    void Advance();

private:
    UpdateProxyDelegate* delegate_;
    std::uint8_t updateMethod_ = 0;
    std::uint8_t frameInterval_ = 2;
    bool running_ = false;
    int updatesSinceTick_ = 0;
};

}  // namespace bubblegui
