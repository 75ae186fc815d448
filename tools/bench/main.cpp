// Runs the benchmarks and fails when one misses a limit. Takes Google Benchmark's options and
// --ignore-timing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "bench/limits.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto left =
        static_cast<int>(std::remove(argv + 1, argv + argc, std::string_view("--ignore-timing")) - argv);
    if (benchmark::ReportUnrecognizedArguments(left, argv)) return EXIT_FAILURE;

    // The engine writes a log file.
    const std::filesystem::path dataFolder = base::CreateTemporaryFolder("bench");
    base::DataFolder::Set(dataFolder);
    bench::LimitReporter reporter(/*enforceTiming=*/left == argc);
    const bool ranAny = benchmark::RunSpecifiedBenchmarks(&reporter) > 0;
    benchmark::Shutdown();
    std::filesystem::remove_all(dataFolder);
    return ranAny && reporter.HaveAllHeld() ? EXIT_SUCCESS : EXIT_FAILURE;
}
