/*
 * ExpectAtMost leaves each figure in a map, and LimitReporter judges and empties that map when the
 * library reports the benchmark's runs.
 */
#include "bench/limits.hpp"

#include <fmt/core.h>

#include <map>

namespace bench {
namespace {

struct Measurement {
    double value;
    double limit;
    Figure figure;
};

/// Those of the benchmark that is running.
std::map<std::string, Measurement> measurements;

}  // namespace

void ExpectAtMost(benchmark::State& state, const std::string& name, double value, double limit,
                  Figure figure) {
    state.counters[name] = value;
    measurements[name] = {value, limit, figure};
}

LimitReporter::LimitReporter(bool enforceTiming) : ConsoleReporter(OO_None), enforceTiming_(enforceTiming) {}

void LimitReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) allHeld_ = allHeld_ && !run.error_occurred;
    for (const auto& [name, measured] : measurements) {
        // A figure equal to its limit holds, as 0 allocations against 0. NaN, as from a ratio of 0
        // to 0, fails this comparison and so counts as over.
        if (measured.value <= measured.limit) continue;
        const bool enforced = enforceTiming_ || measured.figure == Figure::Count;
        GetOutputStream() << fmt::format("{}: {} is {}, over its limit of {}\n",
                                         enforced ? "FAILED" : "ignored", name, measured.value,
                                         measured.limit);
        allHeld_ = allHeld_ && !enforced;
    }
    // Otherwise the next benchmark would be judged by these figures too.
    measurements.clear();
}

}  // namespace bench
