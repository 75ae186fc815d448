#pragma once

#include <memory>
#include <vector>

#include "base/subscription.hpp"
#include "base/time_span.hpp"
#include "game/core/level/object_template.hpp"
#include "game/entities/entity.hpp"

namespace engine {
class AnimatedSprite;
class DisplayNode;
}  // namespace engine

namespace game {

class CarView;

/// Puffs exhaust from a car's pipes. The puffs come from a fixed pool and hang in the car's layer, so they
/// stay behind as it drives on. It listens to the frame tick only while there is something to do.
class CarEmitter : public EntityComponent {
public:
    static constexpr ComponentKey Key{"CarEmitter"};
    static CarEmitter& Add(Entity& entity, const ObjectTemplate& definition, CarView& view) {
        return AddTo<CarEmitter>(entity, definition, view);
    }
    static void Remove(Entity& entity) { entity.Remove<CarEmitter>(); }

    CarEmitter(const ObjectTemplate& definition, CarView& view);

    bool IsEmitting() const { return emitting_; }
    /// Seconds since the last puff, carried over between updates.
    float GetEmitTimer() const { return emitTimer_; }
    /// After switching off, the puffs in the air still fade.
    void SetEmitting(bool emitting);
    int CountPuffs() const;

    void Dispose() override;

private:
    void Update(const GameTime& time);
    void Emit(const DisplayNode& attachment);
    static void Age(AnimatedSprite& puff, const GameTime& time);

    std::vector<std::shared_ptr<DisplayNode>> attachments_;
    std::vector<std::shared_ptr<AnimatedSprite>> pool_;
    bool emitting_ = false;
    float emitTimer_ = 0;
    Subscription tick_;
};

}  // namespace game
