/*
 * Measures the framework without the engine: many small sprites, a few large ones, and a bare
 * update. Each benchmark builds its platform and resources first and hands one frame or update to
 * MeasureFrames, which runs it a few times untimed, then in the timed loop, and sets the limit of
 * no allocations.
 */
#include <benchmark/benchmark.h>

#include "bench/limits.hpp"
#include "bench/measure_frames.hpp"
#include "framework/game/game.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/sprite_batch.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace bench {
namespace {

using namespace framework;

void TenThousandSpritesOfOneAtlas(benchmark::State& state) {
    constexpr int kSprites = 10'000;
    constexpr int kCell = 16;
    constexpr int kCellsPerSide = 32;
    const GamePlatform platform({.headless = true, .sound = false});
    GraphicsDevice& device = platform.GetGraphicsDevice();
    const Texture2D atlas(device, Image(kCell * kCellsPerSide, kCell * kCellsPerSide, Color::Orange * 0.5f));
    SpriteBatch batch(device);

    MeasureFrames(state, [&] {
        device.BeginFrame();
        device.Clear(Color::Black);
        batch.Begin();
        for (int i = 0; i < kSprites; ++i) {
            // The two strides scatter the sprites over the back buffer, the same way in each frame
            // and without a random source.
            const Vector2 position(i * 37 % device.GetBackBufferWidth(),
                                   i * 53 % device.GetBackBufferHeight());
            // Walks the atlas row by row: sprite 33 takes column 1 of row 1, at 16, 16, and sprite
            // 1024 starts again at the first cell.
            const Rectangle cell{i % kCellsPerSide * kCell, i / kCellsPerSide % kCellsPerSide * kCell, kCell,
                                 kCell};
            batch.Draw(atlas, position, cell, Color::White, static_cast<float>(i));
        }
        batch.End();
        device.Finish();
    });
    // A count and not a time, so it is enforced even under --ignore-timing.
    ExpectAtMost(state, "draw_calls", device.GetMetrics().drawCalls, 3);
}
BENCHMARK(TenThousandSpritesOfOneAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

/// What overdraw costs.
void FullScreenLayers(benchmark::State& state) {
    const GamePlatform platform({.headless = true, .sound = false});
    GraphicsDevice& device = platform.GetGraphicsDevice();
    const Texture2D picture(device, Image(1024, 1024, Color::Orange * 0.5f));
    SpriteBatch batch(device);

    MeasureFrames(state, [&] {
        device.BeginFrame();
        device.Clear(Color::Black);
        batch.Begin();
        for (int layer = 0; layer < state.range(); ++layer) batch.Draw(picture, device.GetViewport());
        batch.End();
        device.Finish();
    });
}
// The difference between the two runs is the price of three more layers.
BENCHMARK(FullScreenLayers)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

/// What the loop itself adds to each update of a replay.
void UpdateOfAnEmptyGame(benchmark::State& state) {
    // Declared before the game, so it is destroyed after it.
    const GamePlatform platform({.headless = true, .sound = false});
    Game game;
    MeasureFrames(state, [&game] { game.StepUpdate(); });
}
BENCHMARK(UpdateOfAnEmptyGame);

}  // namespace
}  // namespace bench
