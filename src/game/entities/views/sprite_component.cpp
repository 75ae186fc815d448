/*
 * Puts the level's background into its layer and, for some levels, a screen-wide tint into
 * another. The level's layers must exist before construction. CreateTintOverlay is static and adds
 * its node to no layer, so a caller without a component does that itself.
 */
#include "game/entities/views/sprite_component.hpp"

#include <string>

#include "base/content_names.hpp"
#include "engine/content/texture_cache.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/screen_sprite_node.hpp"
#include "framework/graphics/blend_state.hpp"
#include "game/core/display_metrics.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"

namespace game {
namespace {

constexpr BlendState kMultiply{Blend::DestinationColor, Blend::InverseDestinationAlpha};
/// Pixels beyond the screen's size, so that no untinted edge shows.
constexpr int kOverlayMargin = 4;

// Night wins over the image's name: a desert level at night gets the night tint alone. Null means
// no tint.
const char* ChooseOverlay(std::string_view image) {
    if (LevelNodes::IsNight()) return "tint_night"_region;
    if (image.find("desert") != image.npos) return "tint_desert"_region;
    if (image.find("storm") != image.npos) return "tint_storm"_region;
    return nullptr;
}

/// A background takes tens of megabytes, so only the latest stays loaded: for a retry, which should be
/// instant.
TextureRegionPtr LoadBackground(std::string_view image) {
    static std::string latest;
    // Expired once the game that loaded it is gone.
    static std::weak_ptr<TextureRegion> latestRegion;
    // Comes before the next load, so that two backgrounds need not be in memory together. Asking
    // for the same image again skips the unloading.
    if (!latestRegion.expired() && latest != image) EngineServices::TextureCache->Unload(latest);
    TextureRegionPtr region = EngineServices::TextureCache->GetRegion(image);
    latest = image;
    latestRegion = region;
    return region;
}

}  // namespace

std::shared_ptr<SpriteNode> SpriteComponent::CreateTintOverlay(std::string_view regionName) {
    const TextureRegionPtr region = LevelNodes::GetRegion(regionName);
    auto overlay = std::make_shared<ScreenSpriteNode>(region);
    overlay->SetName("TintOverlay");
    overlay->SetBlendState(&kMultiply);
    if (region) {
        const Vector2 screen(DisplayMetrics::ScreenWidth + kOverlayMargin,
                             DisplayMetrics::ScreenHeight + kOverlayMargin);
        // With a screen 796 wide and a region 200 wide, the margin makes it 800 and the scale 4.
        const Vector2 scale = screen / region->GetUntrimmedSize();
        overlay->SetScale(scale.x, scale.y);
    }
    overlay->SetLocalRectangle(RectangleF::Infinite);  // never culled
    return overlay;
}

SpriteComponent::SpriteComponent(std::string_view image)
    : EntityComponent(Key), sprite_(std::make_shared<SpriteNode>(LoadBackground(image))) {
    LevelNodes::GetLayers().AddToLayer(sprite_, LevelLayer::Background);
    if (const char* overlayRegion = ChooseOverlay(image)) {
        overlay_ = CreateTintOverlay(overlayRegion);
        LevelNodes::GetLayers().AddToLayer(overlay_, LevelLayer::Tint);
    }
}

void SpriteComponent::Dispose() {
    LevelNodes::Retire(overlay_.get());
    // GetOverlay answers null from here on, while sprite_ is kept because GetNode dereferences it.
    overlay_.reset();
    LevelNodes::Retire(sprite_.get());
}

}  // namespace game
