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
    explicit SeasonalVariant(Game& game) : PassiveComponent(game) { ApplyTheme(); }

    void Initialize() override;
    void Dispose() override { lifetime_.Clear(); }

    void ChooseVariant();
    static bool IsInDateWindow();
    static bool IsRemoteSwitchOn();

    SeasonalMode GetMode() const { return mode_; }
    bool IsEventActive() const { return mode_ != SeasonalMode::Normal; }
    int GetPickupMultiplier() const { return IsEventActive() ? 2 : 1; }

    // What the mode dresses up. Choosing a mode sets all four.
    const char* GetPickupFramePrefix() const { return pickupFramePrefix_.c_str(); }
    void SetPickupFramePrefix(std::string prefix) { pickupFramePrefix_ = std::move(prefix); }
    int GetPickupFrameCount() const { return pickupFrameCount_; }
    void SetPickupFrameCount(int count) { pickupFrameCount_ = count; }
    /// The picture of a level's coin on panels and popups.
    const char* GetIconRegion() const { return iconRegion_.c_str(); }
    void SetIconRegion(std::string region) { iconRegion_ = std::move(region); }
    /// The layout behind the main menu. It also names the layout's file and its atlas.
    const char* GetMenuContentName() const { return menuContentName_.c_str(); }
    void SetMenuContentName(std::string name) { menuContentName_ = std::move(name); }

private:
    void ApplyTheme();
    void OnConfigurationChanged();
    void OnGameActivated();

    std::string pickupFramePrefix_;
    std::string iconRegion_;
    std::string menuContentName_;
    SeasonalMode mode_ = SeasonalMode::Normal;
    int pickupFrameCount_ = 0;
    Lifetime lifetime_;
};

}  // namespace game
