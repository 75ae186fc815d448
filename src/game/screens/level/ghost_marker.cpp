/*
 * Tells from the car's offset whether it has left the screen, and over which side. PointAt turns
 * an arrow towards that side, holds it inside the screen and hangs the name plate on its inner
 * edge. While the car is in sight the whole marker is hidden.
 */
#include "game/screens/level/ghost_marker.hpp"

#include <algorithm>
#include <cmath>

#include "base/content_names.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

/// A side of the screen, and the turn that makes the arrow point at it.
struct Side {
    Vector2 outwards;
    float degrees;
};

// The picture points down when it is not turned. The order decides at the corners: a car beyond
// both the left and the top edge gets the left arrow.
constexpr Side kSides[] = {{{-1, 0}, 90}, {{1, 0}, -90}, {{0, -1}, 180}, {{0, 1}, 0}};

/// The edge of the name that faces an arrow pointing that way.
Anchor GetFacingEdge(float outwards) {
    // An upright or hanging arrow has no sideways part, so the plate is centred on it along that
    // axis.
    if (outwards == 0) return Anchor::Centre;
    return outwards < 0 ? Anchor::Near : Anchor::Far;
}

}  // namespace

GhostMarker::GhostMarker(std::string_view opponentName) : UiElement("GhostMarker") {
    SetSize(ScreenSize());
    arrow_ = Add<ImageElement>("ghost_arrow"_region, "Arrow");
    plate_ = Add<NinePatchPanel>(CarView::kNamePlateRegion, 0, 0, CarView::kNamePlateBorder, Color::White,
                                 "NamePlate");
    name_ = AddRawLabel(
        *plate_, opponentName.empty() ? Translate("Rival"_text) : CarView::ShortenLabel(opponentName), {});
    name_->SetName("Name");
    plate_->SetSize(name_->GetSize() + CarView::kNamePlatePadding * 2);
    name_->SetPosition(CarView::kNamePlatePadding);
    // Stays hidden until PointAt finds the car out of sight.
    SetVisible(false);
}

void GhostMarker::PointAt(Vector2 offset, float carSize) {
    const Vector2 centre{std::floor(GetWidth() / 2), std::floor(GetHeight() / 2)};
    const auto* side = std::ranges::find_if(kSides, [&](const Side& candidate) {
        const Vector2 out = candidate.outwards;
        // The dot product is the distance towards that side. On a screen 1000 wide, a car of size
        // 100 counts as gone to the right once offset.x is above 500 + 50.
        return offset.x * out.x + offset.y * out.y > (out.x != 0 ? centre.x : centre.y) + carSize / 2;
    });
    SetVisible(side != std::end(kSides));
    if (side == std::end(kSides)) return;

    const Vector2 half = arrow_->GetSize() / 2;
    arrow_->SetRotationDegrees(side->degrees);
    // With an arrow 40 wide on that screen, an offset of 700 gives 1200, which is held at 980.
    arrow_->SetCentre(std::clamp(centre.x + offset.x, half.x, GetWidth() - half.x),
                      std::clamp(centre.y + offset.y, half.y, GetHeight() - half.y));

    const Vector2 out = side->outwards;
    // Steps back from the arrow's centre against its direction, so the plate lies on the screen's
    // side of it.
    plate_->SetPositionAnchored(arrow_->GetCentre() - Vector2{out.x * half.x, out.y * half.y},
                                GetFacingEdge(out.x), GetFacingEdge(out.y));
    // Near a corner, a plate centred on an upper or lower arrow would reach over the side. The
    // clamp needs a plate no wider than the screen.
    plate_->SetX(std::clamp(plate_->GetX(), 0.0f, GetWidth() - plate_->GetWidth()));
}

}  // namespace game
