#pragma once

#include <memory>

#include "game/services/offers/offers_platform.hpp"
#include "platform/wrappers/wux_offers_wrapper.hpp"

namespace game {

/// The offers bubble, on the publisher's library. It floats over the game from the top-right corner.
class OffersIOS final : public OffersPlatform {
public:
    /// Landscape, both ways round.
    static constexpr std::int32_t kOrientationMask = 16 | 8;
    static constexpr int kCorner = 3;

    void Close() override;
    void Hide() override;
    void Show() override;
    wrappers::WuxOffersWrapper* Init(const std::string& themeName) override;

    /// Null until `Init`.
    wrappers::WuxOffersWrapper* GetWrapper() const { return wrapper_.get(); }

private:
    std::unique_ptr<wrappers::WuxOffersWrapper> wrapper_;
};

}  // namespace game
