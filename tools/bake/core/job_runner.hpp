#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bake/core/hash.hpp"

namespace bake {

/// One piece of work that writes files of the bundle.
struct Job {
    /// Shown in the progress lines.
    std::string name{};
    /// A hash of everything that the outputs depend on.
    std::uint64_t key = 0;
    /// Relative to the output folder. Their folders exist when `run` is called.
    std::vector<std::string> outputs{};
    /// Called on any thread.
    std::function<void()> run{};
};

/// Runs, in parallel, the jobs whose inputs changed since the last run or whose outputs are gone.
class JobRunner {
public:
    /// `stampFile` remembers from run to run which key made each output.
    JobRunner(std::filesystem::path outputDir, std::filesystem::path stampFile);

    /// Throws when another job already writes one of its outputs.
    void Add(Job job);

    /// Also deletes what earlier runs wrote and no job writes any more. A job that fails does not stop the
    /// others; the failures are thrown together at the end. Returns how many jobs ran.
    int Run();

    void SetQuiet(bool quiet) { quiet_ = quiet; }

private:
    using Stamps = std::map<std::string, std::uint64_t>;

    Stamps ReadStamps() const;
    void WriteStamps(const Stamps& stamps) const;
    void RemoveOrphans(Stamps& stamps) const;
    bool IsUpToDate(const Job& job, const Stamps& stamps) const;
    void RunJob(const Job& job) const;

    std::filesystem::path outputDir_;
    std::filesystem::path stampFile_;
    std::vector<Job> jobs_;
    std::map<std::string, std::string> writers_;
    bool quiet_ = false;
};

/// Calls `work(0)` ... `work(count - 1)` on as many threads as there are cores, or as `BAKE_JOBS` allows.
/// Nested calls share that limit. When calls throw, the error of the lowest index is thrown once all have
/// ended.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace bake
