/*
 * Centres the badge 9 units in from the top and right edges, so that on a button 100 wide it lies
 * at (91, 9).
 */
#include "game/ui/buttons/badge_button.hpp"

#include <utility>

#include "base/content_names.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr float kBadgeInset = 9;

}  // namespace

BadgeButton::BadgeButton(std::string_view iconRegion, Color normal, Color pressed, float width, float height,
                         std::string name)
    : StyledIconButton(iconRegion, normal, pressed, width, height, std::move(name)),
      badge_(AddImage(*this, "badge"_region, Centred(width - kBadgeInset, kBadgeInset))) {}

}  // namespace game
