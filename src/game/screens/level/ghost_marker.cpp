#include "game/screens/level/ghost_marker.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

constexpr Side kSides[] = {{{-1, 0}, 90}, {{1, 0}, -90}, {{0, -1}, 180}, {{0, 1}, 0}};

/// The room left between the marker and a control that it slides past.
constexpr float kClearance = 4;

/// The edge of the name that faces an arrow pointing that way.
Anchor GetFacingEdge(float outwards) {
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
    SetVisible(false);
}

void GhostMarker::PointAt(Vector2 offset, float carSize, std::span<const RectangleF> keepClear) {
    const Vector2 centre{std::floor(GetWidth() / 2), std::floor(GetHeight() / 2)};
    const auto* side = std::ranges::find_if(kSides, [&](const Side& candidate) {
        const Vector2 out = candidate.outwards;
        return offset.x * out.x + offset.y * out.y > (out.x != 0 ? centre.x : centre.y) + carSize / 2;
    });
    SetVisible(side != std::end(kSides));
    if (side == std::end(kSides)) return;

    const Vector2 half = arrow_->GetSize() / 2;
    arrow_->SetRotationDegrees(side->degrees);
    arrow_->SetCentre(std::clamp(centre.x + offset.x, half.x, GetWidth() - half.x),
                      std::clamp(centre.y + offset.y, half.y, GetHeight() - half.y));

    const Vector2 out = side->outwards;
    plate_->SetPositionAnchored(arrow_->GetCentre() - Vector2{out.x * half.x, out.y * half.y},
                                GetFacingEdge(out.x), GetFacingEdge(out.y));
    plate_->SetX(std::clamp(plate_->GetX(), 0.0f, GetWidth() - plate_->GetWidth()));
    SlidePast(keepClear, out.x != 0);
}

RectangleF GhostMarker::GetCoveredArea() const {
    // The arrow turns about its centre, so pointing sideways it lies across.
    Vector2 half = arrow_->GetSize() / 2;
    if (std::abs(arrow_->GetRotationDegrees()) == 90) half = {half.y, half.x};
    const Vector2 centre = arrow_->GetCentre();
    const RectangleF arrow{centre - half, half * 2};
    const RectangleF covered = arrow.Union(RectangleF(plate_->GetPosition(), plate_->GetSize()));
    const Vector2 topLeft = ToGlobal(covered.GetTopLeft());
    const Vector2 bottomRight = ToGlobal(covered.GetBottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void GhostMarker::SlidePast(std::span<const RectangleF> keepClear, bool alongY) {
    if (keepClear.empty()) return;
    std::vector<RectangleF> areas;
    for (const RectangleF& area : keepClear) {
        const Vector2 topLeft = ToLocal(area.GetTopLeft());
        areas.emplace_back(topLeft.x - kClearance, topLeft.y - kClearance,
                           topLeft.x + area.GetWidth() + kClearance,
                           topLeft.y + area.GetHeight() + kClearance);
    }
    const RectangleF onScreen = GetCoveredArea();
    const RectangleF covered{ToLocal(onScreen.GetTopLeft()), onScreen.GetSize()};
    const auto isClear = [&](Vector2 by) {
        const RectangleF box = covered.Offset(by.x, by.y);
        return box.left >= 0 && box.top >= 0 && box.right <= GetWidth() && box.bottom <= GetHeight() &&
               std::ranges::none_of(areas, [&](const RectangleF& area) { return box.OverlapArea(area) > 0; });
    };
    if (isClear({})) return;

    // Each area in the way can be passed on either side; the nearest clear place wins.
    const auto findNearest = [&](bool vertically) -> std::optional<Vector2> {
        std::optional<Vector2> best;
        for (const RectangleF& area : areas) {
            const Vector2 before =
                vertically ? Vector2{0, area.top - covered.bottom} : Vector2{area.left - covered.right, 0};
            const Vector2 after =
                vertically ? Vector2{0, area.bottom - covered.top} : Vector2{area.right - covered.left, 0};
            for (const Vector2 by : {before, after})
                if (isClear(by) && (!best || by.Length() < best->Length())) best = by;
        }
        return best;
    };
    // Along the edge first. Where the controls leave no room there, away from it, beside them.
    std::optional<Vector2> step = findNearest(alongY);
    if (!step) step = findNearest(!alongY);
    if (!step) return;
    arrow_->SetPosition(arrow_->GetPosition() + *step);
    plate_->SetPosition(plate_->GetPosition() + *step);
}

}  // namespace game
