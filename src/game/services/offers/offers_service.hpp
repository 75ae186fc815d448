#pragma once

#include <memory>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"
#include "game/services/offers/offers_platform.hpp"

namespace game {

/// Shows and hides the publisher's offers bubble.
class OffersService final : public PassiveComponent<OffersService> {
public:
    static constexpr const char* kThemeName = "default";

    explicit OffersService(Game& game) : PassiveComponent(game) {}

    void Initialize() override;
    void Dispose() override;

    /// Whether the bubble is wanted; these two hide the component's own switch. The wish is remembered
    /// until the terms are met and the game is active.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return wanted_; }

private:
    void Refresh();

    std::unique_ptr<OffersPlatform> platform_;
    bool wanted_ = false;
    bool shown_ = false;
    Lifetime lifetime_;
};

}  // namespace game
