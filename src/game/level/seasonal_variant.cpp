/*
 * Picks a seasonal mode and hands its coin frames, icon and menu content to the rest of the game.
 * The choice is made at initialisation and again whenever the remote configuration changes or the
 * game is activated, so a mode can change while the program runs. Each choice rewrites the theme
 * fields and then the coin frames shared by the pickup views.
 */
#include "game/level/seasonal_variant.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "base/calendar.hpp"
#include "base/content_names.hpp"
#include "base/name_family.hpp"
#include "framework/game/game.hpp"
#include "game/entities/views/pickup_view_component.hpp"
#include "game/services/ads/fuse_service.hpp"

namespace game {
namespace {

struct Theme {
    const char* pickupFramePrefix;
    /// The regions that the prefix begins, numbered from 0.
    NameFamily pickupFrames;
    const char* iconRegion;
    const char* menuContentName;

    // The prefix "coin" fits "coin_{0}", as "_{0}" remains. It also begins "coin_winter_{0}", but
    // "_winter_{0}" remains there, so that pair is refused.
    constexpr bool IsConsistent() const {
        const std::string_view format = pickupFrames.format;
        const std::string_view prefix = pickupFramePrefix;
        return pickupFrames.first == 0 && format.starts_with(prefix) &&
               format.substr(prefix.size()) == "_{0}";
    }
};

/// By mode.
constexpr std::array<Theme, 3> kThemes = {{
    {"coin_pumpkin", NameFamily{"coin_pumpkin_{0}"_region, 0, 19}, "hud_pickup"_region, "menu_backdrop"},
    {"coin_winter", NameFamily{"coin_winter_{0}"_region, 0, 19}, "coin_winter_0"_region,
     "menu_backdrop_winter"},
    {"coin", NameFamily{"coin_{0}"_region, 0, 20}, "hud_pickup"_region, "menu_backdrop"},
}};
static_assert(std::ranges::all_of(kThemes, &Theme::IsConsistent));

// The mode's number is the index, so the table must keep the order of the enum. A number outside
// it throws std::out_of_range.
const Theme& ThemeOf(SeasonalMode mode) {
    return kThemes.at(static_cast<std::size_t>(mode));
}

}  // namespace

void SeasonalVariant::Initialize() {
    ChooseVariant();
    lifetime_ += FuseService::Instance->ConfigurationChanged.Subscribe([this] { OnConfigurationChanged(); });
    lifetime_ += GetGame().Activated.Subscribe([this] { OnGameActivated(); });
}

void SeasonalVariant::OnConfigurationChanged() {
    ChooseVariant();
}

void SeasonalVariant::OnGameActivated() {
    ChooseVariant();
}

void SeasonalVariant::ChooseVariant() {
    // The date window wins; the remote switch is asked only outside it.
    if (IsInDateWindow()) {
        mode_ = SeasonalMode::Autumn;
    } else {
        mode_ = IsRemoteSwitchOn() ? SeasonalMode::Winter : SeasonalMode::Normal;
    }
    ApplyTheme();
    // Must follow ApplyTheme, which sets the fields that these getters report.
    PickupViewComponent::CoinFrames = {GetPickupFramePrefix(), GetPickupFrameCount()};
}

void SeasonalVariant::ApplyTheme() {
    const Theme& theme = ThemeOf(mode_);
    pickupFramePrefix_ = theme.pickupFramePrefix;
    pickupFrameCount_ = theme.pickupFrames.GetCount();
    iconRegion_ = theme.iconRegion;
    menuContentName_ = theme.menuContentName;
}

bool SeasonalVariant::IsInDateWindow() {
    const DateTime now = Calendar::Now();
    // Both ends are excluded, so the closing day itself is already outside.
    return DateTime(2014, 10, 25) < now && now < DateTime(2014, 11, 3);
}

bool SeasonalVariant::IsRemoteSwitchOn() {
    return FuseService::Instance->GetConfiguration().IsOn(ConfigId::SeasonalEvent);
}

}  // namespace game
