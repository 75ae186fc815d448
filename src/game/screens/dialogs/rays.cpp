#include "game/screens/dialogs/rays.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/time_span.hpp"
#include "engine/geometry/mesh.hpp"
#include "engine/scene/nodes/mesh_node.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr TimeSpan kRaysPeriod = TimeSpan::FromSeconds(8);

// The drawing, in units from the centre. Its colours are the palette's yellow, lightened by mixing with
// white.
constexpr float kRayLength = 126;
constexpr float kRayStrength = 0.6f;
/// Of a ray's length from its tip, where it reaches its full strength.
constexpr float kRayFullFrom = 0.85f;
constexpr float kGlowRadius = 110;
constexpr float kGlowStrength = 0.5f;
constexpr std::array<float, 3> kYellow{255, 210, 62};
constexpr float kRayLightening = 0.35f;
constexpr float kGlowLightening = 0.4f;

/// The distances at which the colour is given; it runs straight between them.
constexpr std::array<float, 5> kRings{0, kRayLength*(1 - kRayFullFrom), kGlowRadius / 2, kGlowRadius,
                                      kRayLength};
/// The glow between two rays ends at the fourth ring, in arcs of so many pieces.
constexpr int kArcPieces = 2;

struct Paint {
    std::array<float, 3> rgb;  // 0 to 255, not premultiplied
    float alpha;
};

std::array<float, 3> Lighten(float amount) {
    std::array<float, 3> rgb{};
    for (std::size_t channel = 0; channel < rgb.size(); ++channel)
        rgb[channel] = std::lerp(kYellow[channel], 255.0f, amount);
    return rgb;
}

Paint GetGlow(float distance) {
    if (distance >= kGlowRadius) return {kYellow, 0};
    const float along = distance / kGlowRadius;
    const std::array<float, 3> centre = Lighten(kGlowLightening);
    std::array<float, 3> rgb{};
    for (std::size_t channel = 0; channel < rgb.size(); ++channel)
        rgb[channel] = std::lerp(centre[channel], kYellow[channel], along);
    return {rgb, kGlowStrength * (1 - along)};
}

/// The half-width of a ray at a distance, over the distance: each ray is a narrow triangle from the centre.
float GetRaySpread() {
    return std::sin(std::numbers::pi_v<float> / 2 / RaysElement::kRayCount);
}

VertexPositionColorTexture MakeCorner(Vector2 at, float distance, bool onRay) {
    VertexPositionColorTexture corner;
    corner.position = {at.x, at.y, 0};
    corner.color = RaysElement::GetColorAt(distance, onRay);
    return corner;
}

}  // namespace

Color RaysElement::GetColorAt(float distance, bool onRay) {
    const Paint glow = GetGlow(distance);
    const float rayAlpha =
        onRay ? kRayStrength * std::clamp((kRayLength - distance) / (kRayLength * kRayFullFrom), 0.0f, 1.0f)
              : 0;
    const std::array<float, 3> ray = Lighten(kRayLightening);
    // The ray lies over the glow.
    const float beneath = (1 - rayAlpha) * glow.alpha;
    const auto channel = [&](std::size_t index) {
        return static_cast<std::uint8_t>(std::lround(rayAlpha * ray[index] + beneath * glow.rgb[index]));
    };
    return {channel(0), channel(1), channel(2),
            static_cast<std::uint8_t>(std::lround((rayAlpha + beneath) * Color::White.a))};
}

RaysElement::RaysElement() : mesh_(std::make_shared<Mesh>()) {
    SetSize(kSide, kSide);
    Build();
    node_ = AddNode<MeshNode>(mesh_);
}

RaysElement::~RaysElement() = default;

void RaysElement::Build() {
    std::vector<VertexPositionColorTexture>& vertices = mesh_->vertices;
    std::vector<std::int32_t>& indices = mesh_->indices;
    const float spread = GetRaySpread();
    const auto addTriangle = [&](std::size_t a, std::size_t b, std::size_t c) {
        for (const std::size_t index : {a, b, c}) indices.push_back(static_cast<std::int32_t>(index));
    };
    // Point at a distance along the direction, and so far across it.
    const auto at = [](Vector2 along, float distance, float across) {
        return along * distance + Vector2(-along.y, along.x) * across;
    };
    for (int ray = 0; ray < kRayCount; ++ray) {
        // The first points up; each next is turned clockwise.
        const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(ray) / kRayCount;
        const Vector2 along(std::sin(turn), -std::cos(turn));

        // The ray: from the centre, ring by ring, a left and a right corner on each.
        const std::size_t centre = vertices.size();
        vertices.push_back(MakeCorner({}, 0, true));
        for (std::size_t ring = 1; ring < kRings.size(); ++ring) {
            const float distance = kRings[ring];
            vertices.push_back(MakeCorner(at(along, distance, -distance * spread), distance, true));
            vertices.push_back(MakeCorner(at(along, distance, distance * spread), distance, true));
            const std::size_t left = vertices.size() - 2;
            if (ring == 1) {
                addTriangle(centre, left, left + 1);
            } else {
                addTriangle(left - 2, left - 1, left + 1);
                addTriangle(left - 2, left + 1, left);
            }
        }

        // The glow up to the next ray, in the same corners on the ray's edges, out to the end of the glow.
        const float nextTurn = 2 * std::numbers::pi_v<float> * static_cast<float>(ray + 1) / kRayCount;
        const Vector2 next(std::sin(nextTurn), -std::cos(nextTurn));
        const std::size_t gapCentre = vertices.size();
        vertices.push_back(MakeCorner({}, 0, false));
        const std::size_t rings = 3;  // the centre, half the glow and its end
        for (std::size_t ring = 1; ring < rings; ++ring) {
            const float distance = kRings[ring + 1];
            const Vector2 from = at(along, distance, distance * spread);
            const Vector2 to = at(next, distance, -distance * spread);
            const float radius = from.Length();
            const float fromAngle = std::atan2(from.y, from.x);
            float sweep = std::atan2(to.y, to.x) - fromAngle;
            if (sweep < 0) sweep += 2 * std::numbers::pi_v<float>;
            for (int piece = 0; piece <= kArcPieces; ++piece) {
                const float angle = fromAngle + sweep * static_cast<float>(piece) / kArcPieces;
                const Vector2 point = piece == 0 ? from
                                      : piece == kArcPieces
                                          ? to
                                          : Vector2(std::cos(angle), std::sin(angle)) * radius;
                vertices.push_back(MakeCorner(point, distance, false));
            }
            const std::size_t first = vertices.size() - (kArcPieces + 1);
            for (int piece = 0; piece < kArcPieces; ++piece) {
                const std::size_t corner = first + static_cast<std::size_t>(piece);
                if (ring == 1) {
                    addTriangle(gapCentre, corner, corner + 1);
                } else {
                    const std::size_t inner = corner - (kArcPieces + 1);
                    addTriangle(inner, corner, corner + 1);
                    addTriangle(inner, corner + 1, inner + 1);
                }
            }
        }
    }
    mesh_->vertexCount = static_cast<int>(vertices.size());
    mesh_->indexCount = static_cast<int>(indices.size());
    mesh_->primitiveType = PrimitiveType::TriangleList;
    mesh_->UpdateBounds();
    fullColors_.clear();
    for (const VertexPositionColorTexture& vertex : vertices) fullColors_.push_back(vertex.color);
    OnOpacityChanged();
}

void RaysElement::OnOpacityChanged() {
    UiElement::OnOpacityChanged();
    // A mesh draws its vertices' colours as they are, so the opacity goes into them.
    const float opacity = GetEffectiveOpacity();
    for (std::size_t index = 0; index < fullColors_.size(); ++index)
        mesh_->vertices[index].color = fullColors_[index] * opacity;
}

UiElementPtr RaysElement::CreateInstance() const {
    return std::make_shared<RaysElement>();
}

UiElementPtr AddRays(UiElement& parent, float scale) {
    const auto rays = AddAt(parent, std::make_shared<RaysElement>(), Centred(ScreenSize() / 2));
    rays->SetScale(scale);
    rays->SetOpacity(kRaysOpacity);
    rays->SendToBack();
    Spin(*rays, kRaysPeriod);
    return rays;
}

}  // namespace game
