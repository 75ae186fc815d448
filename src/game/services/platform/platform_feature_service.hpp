#pragma once

#include <memory>

#include "game/core/passive_component.hpp"

namespace game {

/// The platform's way to vibrate.
class VibrationPlatform {
public:
    virtual ~VibrationPlatform() = default;

    virtual bool IsAvailable() const = 0;
    virtual void Vibrate() = 0;
};

/// Vibration, where the device has it and the player wants it.
class PlatformFeatureService final : public PassiveComponent<PlatformFeatureService> {
public:
    explicit PlatformFeatureService(Game& game) : PassiveComponent(game) {}

    void Initialize() override;

    /// May change at any time, since controllers come and go.
    bool IsAvailable() const { return platform_ && platform_->IsAvailable(); }
    void Vibrate();

private:
    std::unique_ptr<VibrationPlatform> platform_;
};

}  // namespace game
