/*
 * Creates a particle's sprite under its parent and measures its age against a lifetime.
 */
#include "game/physics/effects/particle.hpp"

#include "game/entities/views/level_nodes.hpp"

namespace game {

Particle::Particle(DisplayNode& parent, std::string_view regionName)
    : sprite(std::make_shared<SpriteNode>(LevelNodes::GetRegion(regionName))) {
    sprite->SetParent(&parent);
    sprite->SetColor(Color::White);
    sprite->SetDepth(kDepth);
}

float Particle::GetProgress(TimeSpan lifetime) const {
    // Converted before dividing, since whole ticks would give 0 until the lifetime is reached.
    // Past it, the result exceeds 1.
    return static_cast<float>(age.GetTicks()) / static_cast<float>(lifetime.GetTicks());
}

}  // namespace game
