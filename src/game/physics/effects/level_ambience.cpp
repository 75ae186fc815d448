/*
 * Picks a weather variant from the level's background path and turns it into a set of effects for
 * one run. Choose makes the variant, Build lets it roll for its effects and moves them out, and
 * the caller starts and stops them through AttachAll and DetachAll. Choose must come before Build
 * whenever ambience is enabled, because Build then uses the variant without a null check.
 */
#include "game/physics/effects/level_ambience.hpp"

#include <algorithm>

#include "base/random_source.hpp"
#include "game/core/game_manager.hpp"
#include "game/physics/effects/drifting_sprite_effect.hpp"
#include "game/physics/effects/drop_emitter.hpp"
#include "game/physics/effects/flake_emitter.hpp"
#include "game/services/ads/fuse_service.hpp"
#include "game/ui/style/ui_style.hpp"

namespace game {
namespace {

// Gives every variant type a function of the same signature, so that the keyword table can hold
// them as plain pointers.
template <typename Variant>
std::unique_ptr<AmbienceVariant> Make() {
    return std::make_unique<Variant>();
}

/// Looked for in the level's background, in this order. The first is also for a background that names none.
constexpr std::pair<const char*, std::unique_ptr<AmbienceVariant> (*)()> kKeywords[] = {
    {"city", Make<CityAmbience>},
    {"snow", Make<SnowAmbience>},
    {"desert", Make<DesertAmbience>},
    {"storm", Make<StormAmbience>}};

}  // namespace

void EffectSet::AttachAll(LevelPlayState& playState) {
    for (const auto& effect : effects_) effect->Start(playState);
}

void EffectSet::DetachAll() {
    for (const auto& effect : effects_) effect->Detach();
    // Destroys the effects, so each has to be detached first; a second call finds an empty list
    // and does nothing.
    effects_.clear();
    effects_.shrink_to_fit();
}

bool AmbienceVariant::Roll(ConfigId key) {
    return RandomSource::Shared().NextDouble() <= FuseService::Instance->GetFloat(key);
}

void AmbienceVariant::AddDriftingSprite(ConfigId chanceKey, Color colour) {
    if (Roll(chanceKey)) effects_.Add(std::make_unique<DriftingSpriteEffect>(colour));
}

void CityAmbience::AddSpriteEffects() {
    // Reads the outcome that AddParticleEffects stored; called before it, the cloud would be white
    // even in rain.
    AddDriftingSprite(ConfigId::CityDriftChance, particlesAdded_ ? UiStyle::PressTint : Color::White);
}

void CityAmbience::AddParticleEffects() {
    particlesAdded_ = Roll(ConfigId::CityParticleChance);
    if (particlesAdded_) GetEffects().Add(std::make_unique<DropEmitter>());
}

void SnowAmbience::AddSpriteEffects() {
    AddDriftingSprite(ConfigId::SnowDriftChance, Color::White);
}

void SnowAmbience::AddParticleEffects() {
    if (Roll(ConfigId::SnowParticleChance)) GetEffects().Add(std::make_unique<FlakeEmitter>());
}

void DesertAmbience::AddSpriteEffects() {
    AddDriftingSprite(ConfigId::DesertDriftChance, Color::White);
}

void StormAmbience::AddSpriteEffects() {
    GetEffects().Add(std::make_unique<DriftingSpriteEffect>(Color::White));
}

void StormAmbience::AddParticleEffects() {
    GetEffects().Add(std::make_unique<DropEmitter>());
}

void LevelAmbience::Choose() {
    const std::string& path = GameManager::Instance->GetLevelData().assetPath;
    // Table order decides, not the place in the path: a path with both "storm" and "snow" gives
    // snow. The whole path is searched, and case matters.
    const auto found = std::ranges::find_if(
        kKeywords, [&](const auto& keyword) { return path.find(keyword.first) != std::string::npos; });
    variant_ = (found == std::end(kKeywords) ? kKeywords : found)->second();
}

EffectSet LevelAmbience::Build() {
    if (!GameManager::Instance->GetSettings().ambienceEnabled) return EffectSet::CreateEmpty();
    // The particles first: the city's cloud is greyed when it rains.
    variant_->AddParticleEffects();
    variant_->AddSpriteEffects();
    // The effects cannot be copied, only moved. The move leaves the variant's own set empty, so
    // building again from it would not hand out the same effects twice.
    return std::move(variant_->GetEffects());
}

}  // namespace game
