/*
 * Builds the scene nodes of a car once, in the constructor, and afterwards just changes their
 * properties. The root has two branches: the body, which carries overlay, wheels, shadow and
 * label, and a lights node, which carries the lamps and the night effects. Lamp setters reach the
 * lamps through an array ordered front pair first, while showing or hiding works on the whole
 * lights node. The root joins the level's car layer on construction and is retired on disposal.
 */
#include "game/entities/vehicle/car_view.hpp"

#include <span>

#include <fmt/format.h>

#include "base/content_names.hpp"
#include "base/strings.hpp"
#include "base/utf8.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "engine/timing/scheduler.hpp"
#include "game/core/car_view_helpers.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/views/entity_view.hpp"
#include "game/entities/views/level_nodes.hpp"

namespace game {
namespace {

// Depths, each relative to the node's parent.
constexpr float kRootDepth = 3;
constexpr float kShadowDepth = -2;
constexpr float kRearGlowDepth = -1.6f;
constexpr float kBeamDepth = -1.5f;
constexpr float kWheelDepth = -1;
constexpr float kLampDepth = 0.5f;
constexpr float kGlowDepth = 1;
constexpr float kLabelDepth = 102;
/// Above the night's tint.
constexpr float kOverlayDepth = 60000;
constexpr float kOverlaySpriteDepth = 0.01f;

// Each additive pass adds the body's own colours again, so a channel at 0.4 reaches 1.2 after two
// passes and is clipped to full brightness.
constexpr int kOverlayPasses = 2;
constexpr Vector2 kShadowOffset{5, 5};
constexpr Color kShadowColor{0, 0, 0, 128};

// Splits the lamp array: indices below this are front lamps, the rest are rear lamps.
constexpr size_t kFirstRearLamp = 2;
// Measured from the lamp along the car's length: a lamp at (20, 8) puts its beam at (110, 8).
constexpr float kBeamOffset = 90;
constexpr float kRearGlowOffset = -11;
constexpr float kBeamAlpha = 0.5f;

constexpr size_t kLongestLabel = 12;

}  // namespace

CarView& CarView::Add(Entity& entity, const ObjectTemplate& definition) {
    return AddTo<CarView, EntityView>(entity, definition);
}

CarView::CarView(const ObjectTemplate& definition)
    : EntityComponent(Key), definition_(definition), root_(std::make_shared<DisplayNode>()) {
    // Cut before the root joins a layer, so a failure here leaves nothing behind in the level.
    const TextureRegionPtr bodyRegion = LevelNodes::CutRegion(definition.image, definition.GetSourceRect());
    root_->SetDepth(kRootDepth);
    body_ = root_->Add<SpriteNode>(bodyRegion);
    body_->SetName("Body");
    AddOverlay(bodyRegion);
    LevelNodes::GetLayers().AddToLayer(root_, LevelLayer::Cars);
    AddWheels();
    AddShadow(bodyRegion);
    AddLights();
    // Must follow AddLights, because it measures the lights that exist at this moment.
    FitBoundsToLights();
    SetLightOpacity(0);
    // Comes last because SetLightOpacity has just shown the lights; a new car starts with them
    // hidden.
    SetLightsVisible(false);
}

void CarView::AddOverlay(const TextureRegionPtr& bodyRegion) {
    // A plain node has no picture to take its bounds from, so it borrows the body's rectangle.
    overlay_ = body_->Add<DisplayNode>(body_->GetLocalRectangle());
    overlay_->SetName("Overlay");
    overlay_->SetDepth(kOverlayDepth);
    overlay_->SetVisible(false);
    for (int pass = 0; pass < kOverlayPasses; ++pass) {
        const auto sprite = overlay_->Add<SpriteNode>(bodyRegion);
        sprite->SetName(fmt::format("Overlay{}", pass));
        sprite->SetDepth(kOverlaySpriteDepth);
        sprite->SetBlendState(&AdditiveBlend);
    }
}

void CarView::AddWheels() {
    int side = -1;
    for (size_t i = 0; i < frontWheels_.size(); ++i) {
        auto& wheel = frontWheels_[i];
        wheel = body_->Add<RectangleNode>(Color::Black);
        wheel->SetName(fmt::format("FrontWheel{}", i));
        wheel->SetSize(static_cast<float>(definition_.wheelSizeX),
                       static_cast<float>(definition_.wheelSizeY));
        // The track is halved in whole units: an axle at 30 and a track of 25 put the wheels at
        // (30, -12) and (30, 12).
        wheel->SetPosition(Vector2(definition_.frontAxle, side * (definition_.frontTrack / 2)));
        wheel->SetDepth(kWheelDepth);
        side = -side;
    }
}

void CarView::AddShadow(const TextureRegionPtr& bodyRegion) {
    shadow_ = body_->Add<SpriteNode>(bodyRegion);
    shadow_->SetName("Shadow");
    shadow_->SetPosition(kShadowOffset);
    shadow_->SetColor(kShadowColor);
    shadow_->SetTransformInheritance(TransformInheritance::PositionAndRotation);
    shadow_->SetDepth(kShadowDepth);
}

void CarView::AddLights() {
    lights_ = root_->Add<DisplayNode>();
    lights_->SetName("Lights");
    for (size_t i = 0; i < lamps_.size(); ++i) {
        // A lamp node is made for every anchor name, even one the template lacks, so the setters
        // and getters need no null test.
        lamps_[i] = std::make_shared<SpriteNode>(LevelNodes::GetRegion("car_lamp"_region));
        lamps_[i]->SetName(std::string(level_format::kLampAnchors[i]));
        lamps_[i]->SetColor(kLampColor);
        PlaceLight(lamps_[i], i, 0, kLampDepth);
    }
    // By day the light effects would only be detached again.
    if (LevelNodes::IsNight()) AddNightLights();
}

// These nodes are not kept in members. The lamp setters for colour and opacity leave them alone,
// and they show and hide with the lights node.
void CarView::AddNightLights() {
    for (size_t lamp = 0; lamp < kFirstRearLamp; ++lamp) {
        const auto beam = std::make_shared<SpriteNode>(LevelNodes::GetRegion("car_beam"_region));
        beam->SetName(fmt::format("Beam{}", lamp));
        beam->SetAlpha(kBeamAlpha);
        PlaceLight(beam, lamp, kBeamOffset, kBeamDepth);
    }
    for (size_t lamp = 0; lamp < kFirstRearLamp; ++lamp) {
        const auto glow = LevelNodes::CreateGlow("car_glow"_region);
        glow->SetName(fmt::format("Glow{}", lamp));
        PlaceLight(glow, lamp, kBeamOffset, kGlowDepth);
    }
    for (size_t lamp = kFirstRearLamp; lamp < lamps_.size(); ++lamp) {
        const auto glow = std::make_shared<SpriteNode>(LevelNodes::GetRegion("car_rear_glow"_region));
        glow->SetName(fmt::format("RearGlow{}", lamp - kFirstRearLamp));
        glow->SetColor(kBrakeColor);
        PlaceLight(glow, lamp, kRearGlowOffset, kRearGlowDepth);
    }
    for (size_t lamp = kFirstRearLamp; lamp < lamps_.size(); ++lamp) {
        const auto flare = LevelNodes::CreateGlow("car_rear_flare"_region);
        flare->SetName(fmt::format("RearFlare{}", lamp - kFirstRearLamp));
        PlaceLight(flare, lamp, kRearGlowOffset, kGlowDepth);
    }
}

void CarView::PlaceLight(const std::shared_ptr<SpriteNode>& light, size_t lamp, float offsetX, float depth) {
    light->SetParent(lights_);
    light->SetDepth(depth);
    const auto anchor = definition_.attachPoints.find(level_format::kLampAnchors[lamp]);
    // This flag belongs to the single light and survives SetLightsVisible, so showing the group
    // does not reveal a lamp without an anchor. Such a light also keeps its default position,
    // since there is no anchor to read.
    light->SetVisible(anchor != definition_.attachPoints.end());
    if (light->IsVisible()) light->SetPosition(anchor->second + Vector2(offsetX, 0));
}

// Culling drops a node with all its children, so a beam must keep the car's root in view.
void CarView::FitBoundsToLights() {
    RectangleF bounds;
    for (const auto& light : lights_->GetChildren()) {
        // Moves each light's rectangle from its own coordinates into those of the lights node: one
        // reaching from -90 to 90, placed at x 110, covers 20 to 200.
        bounds = bounds.Union(light->GetLocalRectangle().Offset(light->GetX(), light->GetY()));
    }
    lights_->SetLocalRectangle(bounds);
    root_->SetLocalRectangle(bounds.Union(body_->GetLocalRectangle()));
}

bool CarView::IsVisible() const {
    return root_->IsVisible();
}

void CarView::SetVisible(bool visible) {
    root_->SetVisible(visible);
}

void CarView::SetLightsVisible(bool visible) {
    lights_->SetVisible(visible);
}

bool CarView::AreLightsVisible() const {
    return lights_->IsVisible();
}

// Sets the rear lamps too, so call it before SetRearLampOpacity when the pairs should differ.
void CarView::SetLightOpacity(float alpha) {
    SetLightsVisible(true);
    for (const auto& lamp : lamps_) lamp->SetAlpha(alpha);
}

float CarView::GetLampOpacity() const {
    // Reads a front lamp, so it does not reflect a later change to the rear pair alone.
    return lamps_.front()->GetAlpha();
}

void CarView::SetLampColor(Color color) {
    SetLightsVisible(true);
    for (const auto& lamp : lamps_) lamp->SetColor(color);
}

Color CarView::GetLampColor() const {
    return lamps_.front()->GetColor();
}

void CarView::SetRearLampOpacity(float alpha) {
    SetLightsVisible(true);
    for (const auto& lamp : std::span(lamps_).subspan(kFirstRearLamp)) lamp->SetAlpha(alpha);
}

float CarView::GetRearLampOpacity() const {
    return lamps_[kFirstRearLamp]->GetAlpha();
}

void CarView::SetRearLampColor(Color color) {
    SetLightsVisible(true);
    for (const auto& lamp : std::span(lamps_).subspan(kFirstRearLamp)) lamp->SetColor(color);
}

Color CarView::GetRearLampColor() const {
    return lamps_[kFirstRearLamp]->GetColor();
}

void CarView::SetWheelAngle(float degrees) {
    for (const auto& wheel : frontWheels_) wheel->SetRotationDegrees(degrees);
}

float CarView::GetWheelAngle() const {
    return frontWheels_.front()->GetRotationDegrees();
}

void CarView::SetFade(float opacity) {
    body_->SetAlpha(opacity);
    shadow_->SetAlpha(opacity);
    // The cube is 1 at full opacity and 0 at none, but at 0.5 the wheels are already down to
    // 0.125.
    for (const auto& wheel : frontWheels_) wheel->SetAlpha(opacity * opacity * opacity);
}

float CarView::GetFade() const {
    // The body holds the plain value; the wheels hold its cube.
    return body_->GetAlpha();
}

std::string CarView::ShortenLabel(std::string_view text) {
    // Counts code points, not bytes, so accented letters are neither counted twice nor cut in
    // half.
    if (CountCodePoints(text) <= kLongestLabel) return std::string(text);
    // Trimming avoids a gap before the dots: "Thunderbolt Racer" is cut after its space and
    // becomes "Thunderbolt...". The dots come on top of the limit.
    return std::string(Trim(FirstCodePoints(text, kLongestLabel))) + "...";
}

void CarView::SetLabel(std::string_view text) {
    LevelNodes::Retire(body_->FindChild("Label"));
    const auto label = body_->Add<TextNode>("car_label"_font, ShortenLabel(text));
    // The next call finds this label by its name in order to replace it.
    label->SetName("Label");
    // The label stays upright while the car turns beneath it.
    label->SetTransformInheritance(TransformInheritance::PositionOnly);
    // Half the picture's length, so the label clears the car even when it points straight up the
    // screen.
    label->SetPosition(Vector2(0, -(definition_.sourceRect.width / 2)));
    label->SetDepth(kLabelDepth);
}

void CarView::ShowOverlay(TimeSpan duration) {
    // A call during a flash is ignored, not added: a 100 ms flash requested again after 60 ms
    // still ends at 100 ms.
    if (IsOverlayVisible()) return;
    overlay_->SetVisible(true);
    overlayTimer_ = EngineServices::Scheduler->After(duration, [this] { overlay_->SetVisible(false); });
}

bool CarView::IsOverlayVisible() const {
    return overlay_->IsVisible();
}

void CarView::DetachSprites() {
    // The members still own the nodes, so later setter calls remain valid. Overlay, wheels and
    // label leave together with the body, their parent.
    body_->SetParent(nullptr);
    shadow_->SetParent(nullptr);
    for (const auto& lamp : lamps_) lamp->SetParent(nullptr);
}

void CarView::DetachWheels() {
    for (const auto& wheel : frontWheels_) wheel->SetParent(nullptr);
}

void CarView::Dispose() {
    // The timer's callback reaches the overlay through this object, so it must be cancelled before
    // the view goes away.
    overlayTimer_.Reset();
    LevelNodes::Retire(root_.get());
}

}  // namespace game
