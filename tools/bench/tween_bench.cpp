/*
 * Measures engine updates under a steady load of repeating tweens, four to a panel, on a headless
 * platform. After the timed loop it checks that the updates allocated nothing and that the
 * animation manager still counts as many tweens as were asked for, since lost ones would make the
 * time look better than it is.
 */
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "bench/limits.hpp"
#include "engine/animation/animation_manager.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/ui_host.hpp"
#include "framework/game/game.hpp"
#include "framework/game/game_platform.hpp"

namespace bench {
namespace {

using namespace engine;

/// Whole engine updates while every panel moves, turns, pulses and fades.
void UpdateWithRunningTweens(benchmark::State& state) {
    constexpr int kTweensPerPanel = 4;
    constexpr TimeSpan kPass = TimeSpan::FromMilliseconds(400);
    const GamePlatform platform({.headless = true, .sound = false});
    Game game;
    EngineServices::Initialize(game);

    ElementGroup& layer = *EngineServices::UiHost->AddLayer("tweens");
    // 100 tweens make 25 panels and 4000 make 1000. An argument should be a multiple of four: 102
    // would also make 25 panels, and two tweens would be reported as lost.
    for (int i = 0; i < state.range(0) / kTweensPerPanel; ++i) {
        const auto panel = layer.Add<ColorPanel>();
        panel->Add<ColorPanel>();
        panel->Animate<MoveToTween>(kPass, Vector2(i, 100), RepeatMode::PingPong, EasingKind::EaseInOut);
        panel->Animate<RotateTween>(kPass, 360.0f, RepeatMode::Loop);
        panel->Animate<ScaleTween>(kPass, 0.5f, RepeatMode::PingPong, EasingKind::EaseIn);
        panel->Animate<FadeTween>(kPass, 0.0f, RepeatMode::PingPong, EasingKind::EaseOut);
    }
    // One update ahead of the counter, so that what only the first one allocates is not counted.
    game.StepUpdate();

    const AllocationCounter allocations;
    for (auto _ : state) game.StepUpdate();  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
    const auto count = static_cast<double>(allocations.GetCount());
    const auto running = static_cast<std::int64_t>(EngineServices::AnimationManager->GetCount());
    ExpectAtMost(state, "allocations", count, 0);
    ExpectAtMost(state, "tweens_lost", static_cast<double>(state.range(0) - running), 0);

    // The library calls this function several times in one process, so each call takes down the
    // services it initialized, while the platform still exists.
    game.Shutdown();
    EngineServices::Reset();
}
BENCHMARK(UpdateWithRunningTweens)->Arg(100)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
