/*
 * Makes a view's node follow a transform and lets an animation drive the view's opacity. The
 * runner is built at the first start, then paused and resumed. Both ties are registered with
 * lifetime_, which Dispose clears.
 */
#include "game/entities/views/marker_component.hpp"

#include "base/content_names.hpp"
#include "engine/animation/animation_library.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "game/entities/transform_component.hpp"
#include "game/entities/views/entity_view.hpp"

namespace game {

MarkerComponent::MarkerComponent(TransformComponent& transform, EntityView& view)
    : EntityComponent(Key), view_(view) {
    transform.Carry(view.GetNode(), lifetime_);
}

void MarkerComponent::StartAnimation() {
    // Built once, so repeated starts put a single instance into the manager. Its callback captures
    // this, hence the tie to lifetime_ below.
    if (!runner_) {
        runner_ = std::make_shared<AnimationInstance<float>>(
            EngineServices::AnimationLibrary->Get<float>("marker_pulse"_animation),
            [this](float opacity) { SetOpacity(opacity); });
        EngineServices::AnimationManager->Add(runner_);
        lifetime_ += StopOnRelease(runner_);
    }
    runner_->Resume();
}

void MarkerComponent::StopAnimation() {
    // Without an earlier start there is nothing to pause.
    if (runner_) runner_->Pause();
}

bool MarkerComponent::IsVisible() const {
    return view_.IsVisible();
}

void MarkerComponent::SetVisible(bool visible) {
    view_.SetVisible(visible);
}

void MarkerComponent::SetOpacity(float opacity) {
    view_.SetOpacity(opacity);
}

}  // namespace game
