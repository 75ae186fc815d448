#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

enum class Figure {
    /// Draw calls, allocations: the same on every machine, so always enforced.
    Count,
    /// Times and their ratios: not enforced under --ignore-timing.
    Timing,
};

/// Reports a figure beside the benchmark's time and makes the program fail when it is over its limit.
/// A benchmark function runs several times, with ever more iterations; its last figure is the one that
/// counts.
void ExpectAtMost(benchmark::State& state, const std::string& name, double value, double limit,
                  Figure figure = Figure::Count);

/// Shows each benchmark's results as usual and keeps note of the limits it missed.
class LimitReporter : public benchmark::ConsoleReporter {
public:
    explicit LimitReporter(bool enforceTiming);

    void ReportRuns(const std::vector<Run>& runs) override;
    bool HaveAllHeld() const { return allHeld_; }

private:
    bool enforceTiming_;
    bool allHeld_ = true;
};

}  // namespace bench
