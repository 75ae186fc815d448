#pragma once

#include "game/services/platform/aux_platform_service.hpp"

namespace game {

/// Shares through the host's sheet. A share that is asked for while another is being prepared is ignored.
class ShareSheet final : public SharePlatform {
public:
    Task<> ShareAsync(std::string text, std::string link, bool includeScreenshot) override;

private:
    /// Held by the share being prepared, so it expires however that ends.
    std::weak_ptr<void> busy_;
};

}  // namespace game
