#pragma once

#include <string>

#include "base/lifetime.hpp"
#include "game/core/passive_component.hpp"

namespace game {

enum class SeasonalMode { Autumn = 0, Winter = 1, Normal = 2 };

/// Dresses the game up for a festival, during which coins count double. The autumn one goes by the calendar,
/// the winter one by the remote configuration. The mode may change whenever the game comes back to the front.
class SeasonalVariant final : public PassiveComponent<SeasonalVariant> {
public:
    explicit SeasonalVariant(Game& game) : PassiveComponent(game) {}

    void Initialize() override;
    void Dispose() override { lifetime_.Clear(); }

    void ChooseVariant();
    static bool IsInDateWindow();
    static bool IsRemoteSwitchOn();

    SeasonalMode GetMode() const { return mode_; }
    bool IsEventActive() const { return mode_ != SeasonalMode::Normal; }
    int GetPickupMultiplier() const { return IsEventActive() ? 2 : 1; }

    const char* GetPickupFramePrefix() const;
    int GetPickupFrameCount() const;
    /// The picture of a level's coin on panels and popups.
    const char* GetIconRegion() const;
    /// The layout behind the main menu. It also names the layout's file and its atlas.
    const char* GetMenuContentName() const;

private:
    SeasonalMode mode_ = SeasonalMode::Normal;
    Lifetime lifetime_;
};

}  // namespace game
