#include "game/level/seasonal_variant.hpp"

#include <array>
#include <cstddef>

#include "base/calendar.hpp"
#include "base/content_names.hpp"
#include "framework/game/game.hpp"
#include "game/entities/views/pickup_view_component.hpp"
#include "game/services/ads/fuse_service.hpp"

namespace game {
namespace {

struct Theme {
    const char* pickupFramePrefix;
    int pickupFrameCount;
    const char* iconRegion;
    const char* menuContentName;
};

/// By mode.
constexpr std::array<Theme, 3> kThemes = {{
    {"coin_pumpkin", 20, "hud_pickup"_region, "menu_backdrop"},
    {"coin_winter", 20, "coin_winter_0"_region, "menu_backdrop_winter"},
    {"coin", 21, "hud_pickup"_region, "menu_backdrop"},
}};

const Theme& ThemeOf(SeasonalMode mode) {
    return kThemes.at(static_cast<std::size_t>(mode));
}

}  // namespace

void SeasonalVariant::Initialize() {
    ChooseVariant();
    lifetime_ += FuseService::Instance->ConfigurationChanged.Subscribe([this] { ChooseVariant(); });
    lifetime_ += GetGame().Activated.Subscribe([this] { ChooseVariant(); });
}

void SeasonalVariant::ChooseVariant() {
    if (IsInDateWindow()) {
        mode_ = SeasonalMode::Autumn;
    } else {
        mode_ = IsRemoteSwitchOn() ? SeasonalMode::Winter : SeasonalMode::Normal;
    }
    PickupViewComponent::CoinFrames = {GetPickupFramePrefix(), GetPickupFrameCount()};
}

bool SeasonalVariant::IsInDateWindow() {
    const DateTime now = Calendar::Now();
    return DateTime(2014, 10, 25) < now && now < DateTime(2014, 11, 3);
}

bool SeasonalVariant::IsRemoteSwitchOn() {
    return FuseService::Instance->GetConfiguration().IsOn(ConfigId::SeasonalEvent);
}

const char* SeasonalVariant::GetPickupFramePrefix() const {
    return ThemeOf(mode_).pickupFramePrefix;
}

int SeasonalVariant::GetPickupFrameCount() const {
    return ThemeOf(mode_).pickupFrameCount;
}

const char* SeasonalVariant::GetIconRegion() const {
    return ThemeOf(mode_).iconRegion;
}

const char* SeasonalVariant::GetMenuContentName() const {
    return ThemeOf(mode_).menuContentName;
}

}  // namespace game
