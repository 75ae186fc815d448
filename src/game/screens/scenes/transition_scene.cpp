#include "game/screens/scenes/transition_scene.hpp"

#include "base/time_span.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/screens/scenes/scene_root.hpp"

namespace game {
namespace {

/// How long a promised break may take to begin.
constexpr TimeSpan kPatience = TimeSpan::FromSeconds(5);

}  // namespace

void TransitionScene::OnActivated() {
    // The game's own break panel is a popup, and so needs a layer.
    root_ = EngineServices::UiHost->AddLayer(CreateLoadingRoot(kKey));

    PacingService& pacing = *PacingService::Instance;
    patience_ = EngineServices::Scheduler->After(kPatience, [this] { GoOn(); });
    lifetime_ += pacing.Paused.Subscribe([this] { patience_ = {}; });
    lifetime_ += pacing.Resumed.Subscribe([this] { GoOn(); });
    const bool shown = IsFixed() ? pacing.ShowFixedZone() : pacing.ShowBreak(GetOccasion());
    if (!shown) GoOn();
}

void TransitionScene::OnDeactivated() {
    lifetime_.Clear();
    patience_ = {};
    EngineServices::UiHost->RemoveLayer(root_);
    root_.reset();
}

void TransitionScene::GoOn() {
    patience_ = {};
    GetManager().RequestSwitch(GetTarget(), false);
}

}  // namespace game
