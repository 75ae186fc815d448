#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/calendar.hpp"
#include "bench/limits.hpp"
#include "bench/measure_frames.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/geometry/mesh_factory.hpp"
#include "engine/scene/graphics_utility.hpp"
#include "engine/scene/nodes/mesh_node.hpp"
#include "engine/scene/nodes/nine_patch_sprite.hpp"
#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "engine/scene/scene_view.hpp"
#include "engine/timing/scheduler.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "support/engine/engine_fixture.hpp"

namespace bench {
namespace {

using namespace engine;

constexpr Point kScreen{1250, 720};
/// The screen shows 25 by 20 cells, each with one node.
constexpr Vector2 kCell{50, 36};
constexpr int kNodesInView = 500;

void RunFrame(support::EngineFixture& fixture) {
    fixture.game.StepUpdate();
    fixture.game.StepDraw();
    fixture.platform.GetGraphicsDevice().Finish();
}

/// A whole frame of the engine, with every common kind of node and a running timer.
void FrameOfAStillScene(benchmark::State& state) {
    support::EngineFixture fixture(kScreen);
    fixture.WriteBlockFont("blocks");
    const TextureRegionPtr region = fixture.MakeRegion(30, 30);
    const Polygon triangle({{0, 0}, {30, 0}, {0, 30}});

    SceneView view("still", fixture.platform.GetGraphicsDevice());
    EngineServices::GraphicsUtility->AddView(&view);
    for (int i = 0; i < 20; ++i) {
        const auto group = view.GetRoot().Add<DisplayNode>(RectangleF::Infinite);
        group->SetPosition(kCell * static_cast<float>(i - 10));
        group->SetDepth(static_cast<float>(i % 3));
        group->Add<SpriteNode>(region);
        group->Add<NinePatchSprite>(region, 90.0f, 50.0f, 10);
        group->Add<RectangleNode>(Color::Red, 2)->SetSize(40, 40);
        group->Add<MeshNode>(MeshFactory::CreatePolygon(&triangle, region->GetTexture(), Color::White));
        group->Add<TextNode>("blocks", "A text that is wrapped into its box")->SetBoxSize(100, 0);
        group->Add<TextNode>("blocks", "Scaled")->SetUniformScale(2);
    }
    const Subscription timer = EngineServices::Scheduler->Every(kFixedStep, [] {});

    MeasureFrames(state, [&fixture] { RunFrame(fixture); });
}
BENCHMARK(FrameOfAStillScene)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A square field of static sprites around the camera, in a view's spatial index.
class Field {
public:
    Field(support::EngineFixture& fixture, int nodeCount)
        : fixture_(fixture), view_("field", fixture.platform.GetGraphicsDevice()) {
        // Small, so that filling pixels does not hide what finding the nodes costs.
        const TextureRegionPtr region = fixture.MakeRegion(2, 2);
        const int side = static_cast<int>(std::ceil(std::sqrt(nodeCount)));
        for (int i = 0; i < nodeCount; ++i) {
            const auto sprite = std::make_shared<SpriteNode>(region);
            sprite->SetPosition(Vector2(i % side - side / 2, i / side - side / 2 + 0.5) * kCell);
            view_.GetSpatialIndex().Insert(sprite);
        }
        view_.GetRoot().Add<DisplayNode>();
    }

    /// Draws a frame that shows only this field, and answers how many nodes were in it.
    int TimeFrame() {
        GraphicsDevice& device = fixture_.platform.GetGraphicsDevice();
        device.BeginFrame();
        const Stopwatch stopwatch;
        view_.Draw();
        times_.push_back(stopwatch.GetElapsed());
        device.Finish();
        return device.GetMetrics().primitives / 2;
    }

    double GetMedianMicroseconds() {
        std::ranges::sort(times_);
        return times_[times_.size() / 2].GetTotalMilliseconds() * 1000;
    }

private:
    support::EngineFixture& fixture_;
    SceneView view_;
    std::vector<TimeSpan> times_;
};

/// Times the view's pass up to handing over its vertices. Filling the pixels costs the same for both fields,
/// and would only flatter the ratio.
void CullingOfALargeField(benchmark::State& state) {
    support::EngineFixture fixture(kScreen);
    Field small(fixture, 5'000);
    Field large(fixture, 50'000);

    // In turns, so that a busy machine slows both alike.
    int miscounted = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
        miscounted += small.TimeFrame() != kNodesInView;
        miscounted += large.TimeFrame() != kNodesInView;
    }
    state.counters["us_of_5000"] = small.GetMedianMicroseconds();
    state.counters["us_of_50000"] = large.GetMedianMicroseconds();
    ExpectAtMost(state, "frames_without_500_nodes", miscounted, 0);
    ExpectAtMost(state, "cost_ratio", large.GetMedianMicroseconds() / small.GetMedianMicroseconds(), 2,
                 Figure::Timing);
}
BENCHMARK(CullingOfALargeField)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
