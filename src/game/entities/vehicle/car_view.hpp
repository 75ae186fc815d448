#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/content_names.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "engine/content/texture_region.hpp"
#include "framework/math/color.hpp"
#include "game/core/level/object_template.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class DisplayNode;
class RectangleNode;
class SpriteNode;
}  // namespace engine

namespace game {

/// Draws a car: body, shadow, two front wheels that steer, four lamps and, at night, the light they throw.
/// It never reads the physics; the car's controller moves its root.
class CarView : public EntityComponent {
public:
    static constexpr ComponentKey Key{"CarView"};
    static constexpr Color kLampColor = Color::Orange;
    static constexpr Color kBrakeColor = Color::Red;
    static constexpr Color kReversingColor = Color::White;

    /// Replaces a decoration's view too.
    static CarView& Add(Entity& entity, const ObjectTemplate& definition);
    static void Remove(Entity& entity) { entity.Remove<CarView>(); }

    /// The template must outlive the view. Throws `ContentLoadError` when its image is missing.
    explicit CarView(const ObjectTemplate& definition);

    DisplayNode& GetRoot() const { return *root_; }
    bool IsVisible() const;
    void SetVisible(bool visible);

    /// Every lamp setter shows the lights; only this hides them again.
    void SetLightsVisible(bool visible);
    bool AreLightsVisible() const;
    void SetLightOpacity(float alpha);
    float GetLampOpacity() const;
    void SetLampColor(Color color);
    Color GetLampColor() const;
    void SetRearLampOpacity(float alpha);
    float GetRearLampOpacity() const;
    void SetRearLampColor(Color color);
    Color GetRearLampColor() const;

    void SetWheelAngle(float degrees);
    float GetWheelAngle() const;

    /// The car's opacity. The wheels fade faster, or they would show through the body.
    void SetFade(float opacity);
    float GetFade() const;

    /// The ghost's arrow at the screen's edge writes its name on this plate, dark enough to read on snow.
    static constexpr const char* kNamePlateRegion = "name_plate"_region;
    static constexpr int kNamePlateBorder = 12;
    /// Between the name and the plate's edges.
    static constexpr Vector2 kNamePlatePadding{10, 3};

    /// Writes a name above the car, cut to twelve characters.
    void SetLabel(std::string_view text);
    static std::string ShortenLabel(std::string_view text);

    /// Makes the car flash white for a moment.
    void ShowOverlay(TimeSpan duration);
    bool IsOverlayVisible() const;

    void DetachSprites();
    /// For a trailer, which does not steer.
    void DetachWheels();

    void Dispose() override;

private:
    void AddOverlay(const TextureRegionPtr& bodyRegion);
    void AddWheels();
    void AddShadow(const TextureRegionPtr& bodyRegion);
    void AddLights();
    void AddNightLights();
    /// Hidden when the template has no such lamp.
    void PlaceLight(const std::shared_ptr<SpriteNode>& light, size_t lamp, float offsetX, float depth);
    void FitBoundsToLights();

    const ObjectTemplate& definition_;
    std::shared_ptr<DisplayNode> root_;
    std::shared_ptr<SpriteNode> body_;
    std::shared_ptr<DisplayNode> overlay_;
    std::shared_ptr<SpriteNode> shadow_;
    std::array<std::shared_ptr<RectangleNode>, 2> frontWheels_;
    std::shared_ptr<DisplayNode> lights_;
    /// The front pair, then the rear pair.
    std::array<std::shared_ptr<SpriteNode>, level_format::kLampAnchors.size()> lamps_;
    Subscription overlayTimer_;
};

}  // namespace game
