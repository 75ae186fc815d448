#include "game/physics/effects/level_ambience.hpp"

#include <algorithm>

#include "base/random_source.hpp"
#include "game/core/game_manager.hpp"
#include "game/physics/effects/drifting_sprite_effect.hpp"
#include "game/physics/effects/drop_emitter.hpp"
#include "game/physics/effects/flake_emitter.hpp"
#include "game/services/ads/fuse_service.hpp"

namespace game {
namespace {

constexpr Color kRainCloud(211, 211, 211);

/// The first is also for a background that names none.
constexpr std::pair<const char*, AmbienceVariant> kKeywords[] = {{"city", AmbienceVariant::City},
                                                                 {"snow", AmbienceVariant::Snow},
                                                                 {"desert", AmbienceVariant::Desert},
                                                                 {"storm", AmbienceVariant::Storm}};

bool Roll(ConfigId chance) {
    return RandomSource::Shared().NextDouble() <= FuseService::Instance->GetConfiguration().GetFloat(chance);
}

}  // namespace

void EffectSet::AttachAll(LevelPlayState& playState) {
    for (const auto& effect : effects_) effect->Start(playState);
}

void EffectSet::DetachAll() {
    for (const auto& effect : effects_) effect->Detach();
    effects_.clear();
}

void LevelAmbience::Choose() {
    const std::string& path = GameManager::Instance->GetLevelData().assetPath;
    const auto found = std::ranges::find_if(
        kKeywords, [&](const auto& keyword) { return path.find(keyword.first) != std::string::npos; });
    variant_ = (found == std::end(kKeywords) ? kKeywords : found)->second;
}

EffectSet LevelAmbience::Build() const {
    EffectSet effects;
    if (!GameManager::Instance->GetSettings().ambienceEnabled) return effects;
    const auto addCloud = [&](Color tint) { effects.Add(std::make_unique<DriftingSpriteEffect>(tint)); };

    switch (variant_) {
        case AmbienceVariant::City: {
            const bool raining = Roll(ConfigId::CityParticleChance);
            if (raining) effects.Add(std::make_unique<DropEmitter>());
            if (Roll(ConfigId::CityDriftChance)) addCloud(raining ? kRainCloud : Color::White);
            break;
        }
        case AmbienceVariant::Snow:
            if (Roll(ConfigId::SnowParticleChance)) effects.Add(std::make_unique<FlakeEmitter>());
            if (Roll(ConfigId::SnowDriftChance)) addCloud(Color::White);
            break;
        case AmbienceVariant::Desert:
            if (Roll(ConfigId::DesertDriftChance)) addCloud(Color::White);
            break;
        case AmbienceVariant::Storm:
            effects.Add(std::make_unique<DropEmitter>());
            addCloud(Color::White);
            break;
    }
    return effects;
}

}  // namespace game
