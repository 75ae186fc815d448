/*
 * Centres a scaled picture on the screen and keeps it turning with a period of 8 seconds.
 */
#include "game/screens/dialogs/rays.hpp"

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr TimeSpan kRaysPeriod = TimeSpan::FromSeconds(8);

}  // namespace

std::shared_ptr<ImageElement> AddRays(UiElement& parent, float scale) {
    const auto rays = AddImage(parent, "rays_large"_region, Centred(ScreenSize() / 2), scale);
    // The picture is added after the children the parent already has and would otherwise cover
    // them.
    rays->SendToBack();
    Spin(*rays, kRaysPeriod);
    return rays;
}

}  // namespace game
