#pragma once

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"
#include "bench/limits.hpp"

namespace bench {

/// Times whole frames, after a few that let buffers grow and shaders compile, and allows them no allocation.
template <typename Frame>
void MeasureFrames(benchmark::State& state, Frame frame) {
    constexpr int kWarmUpFrames = 3;
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const AllocationCounter allocations;
    for (auto _ : state) frame();
    const auto count = static_cast<double>(allocations.GetCount());
    ExpectAtMost(state, "allocations", count, 0);
}

}  // namespace bench
