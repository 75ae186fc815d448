#pragma once

#include <cstdint>
#include <string>

#include "base/event.hpp"
#include "game/prelude.hpp"

namespace game {

/// The platform's local notifications.
class NotificationPlatform {
public:
    virtual ~NotificationPlatform() = default;

    Event<const std::string& /*tag*/> NotificationReceived;
    Event<bool /*granted*/> PermissionResult;

    virtual void CancelAll() = 0;
    virtual void Schedule(const std::string& text, std::int64_t seconds, const std::string& tag) = 0;
    /// False when the platform has nothing to ask.
    virtual bool RequestAuthorization() = 0;
    virtual bool IsAuthorized() const = 0;
    /// The service is listening: deliver what has arrived so far.
    virtual void Ready() = 0;
};

}  // namespace game
