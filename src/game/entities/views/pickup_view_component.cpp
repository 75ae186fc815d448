/*
 * Shows a pickup as an animated sprite, with a glow added when the level is at night. The frame
 * tick advances the sprite through a subscription held in lifetime_. Position, visibility and
 * layer are applied to both nodes, and the glow is null by day, so it is checked each time.
 */
#include "game/entities/views/pickup_view_component.hpp"

#include "base/content_names.hpp"
#include "base/name_family.hpp"
#include "engine/scene/nodes/animated_sprite.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/views/level_nodes.hpp"
#include "game/services/frame_tick_service.hpp"

namespace game {
namespace {

constexpr int kFramesPerSecond = 10;
// Both ends count: 0 to 9 gives ten frames, one second a turn at kFramesPerSecond.
constexpr NameFamily kLifeFrames{"gem_{0}"_region, 0, 9};
constexpr NameFamily kHintFrames{"compass_{0}"_region, 0, 11};

std::vector<TextureRegionPtr> FramesOf(PickupKind kind) {
    const PickupFrames& coin = PickupViewComponent::CoinFrames;
    switch (kind) {
        // With the prefix "coin" and a count of 21 this asks for coin_0 to coin_20.
        case PickupKind::Coin: return LevelNodes::GetFrames(coin.prefix + "_{0}", coin.count);
        case PickupKind::Hint: return LevelNodes::GetFrames(kHintFrames);
        // None ends up here as well and looks like a life.
        default: return LevelNodes::GetFrames(kLifeFrames);
    }
}

}  // namespace

PickupKind PickupViewComponent::KindFromName(std::string_view templateName) {
    if (templateName == level_format::kPickupCoin) return PickupKind::Coin;
    if (templateName == level_format::kPickupLife) return PickupKind::Life;
    if (templateName == level_format::kPickupHint) return PickupKind::Hint;
    return PickupKind::None;
}

// The frames are picked once; a later SetKind changes what IsCoin reports, not the picture.
PickupViewComponent::PickupViewComponent(PickupKind kind)
    : EntityComponent(Key),
      kind_(kind),
      sprite_(std::make_shared<AnimatedSprite>(FramesOf(kind), kFramesPerSecond)) {
    if (LevelNodes::IsNight()) glow_ = LevelNodes::CreateGlow("pickup_glow"_region);
    lifetime_ +=
        FrameTickService::Instance->Tick.Subscribe([this](const GameTime& time) { sprite_->Update(time); });
}

Vector2 PickupViewComponent::GetPosition() const {
    return sprite_->GetPosition();
}

void PickupViewComponent::SetPosition(float x, float y) {
    sprite_->SetPosition(x, y);
    if (glow_) glow_->SetPosition(x, y);
}

bool PickupViewComponent::IsVisible() const {
    return sprite_->IsVisible();
}

void PickupViewComponent::SetVisible(bool visible) {
    sprite_->SetVisible(visible);
    if (glow_) glow_->SetVisible(visible);
}

void PickupViewComponent::SetLayer(LevelLayer layer) {
    if (glow_) LevelNodes::GetLayers().AddWithOrder(glow_, layer, false);
    LevelNodes::GetLayers().AddWithOrder(sprite_, layer, true);
}

void PickupViewComponent::Dispose() {
    // Ends the tick subscription first, since its callback uses this component.
    lifetime_.Clear();
    SetVisible(false);
}

}  // namespace game
