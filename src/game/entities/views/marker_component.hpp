#pragma once

#include <memory>

#include "base/lifetime.hpp"
#include "engine/animation/animation_instance.hpp"
#include "game/entities/entity.hpp"

namespace game {

class EntityView;
class TransformComponent;

/// Keeps a decoration's view on its transform, and can make it pulse, as the marker of a bay does.
class MarkerComponent : public EntityComponent {
public:
    static constexpr ComponentKey Key{"MarkerComponent"};
    static MarkerComponent& Add(Entity& entity, TransformComponent& transform, EntityView& view) {
        return AddTo<MarkerComponent>(entity, transform, view);
    }
    static void Remove(Entity& entity) { entity.Remove<MarkerComponent>(); }

    MarkerComponent(TransformComponent& transform, EntityView& view);

    /// Goes on from where `StopAnimation` paused it.
    void StartAnimation();
    void StopAnimation();

    bool IsVisible() const;
    void SetVisible(bool visible);
    void SetOpacity(float opacity);

    void Dispose() override { lifetime_.Clear(); }

private:
    EntityView& view_;
    std::shared_ptr<AnimationInstance<float>> runner_;
    Lifetime lifetime_;
};

}  // namespace game
