/*
 * Compares stored keys to find the jobs that are due, runs those on a shared budget of threads and
 * records the outcome. Run drops stale outputs, marks the due ones as unfinished on disk, and then
 * lets ParallelFor call RunJob for each. The stamp map ties the steps together: the workers change
 * it under a lock, and it is written before and after the work. Jobs have to be added before Run,
 * since RemoveOrphans deletes stamped outputs that no added job claims.
 */
#include "bake/core/job_runner.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <mutex>
#include <semaphore>
#include <set>
#include <thread>

#include "bake/core/source_files.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;

/// Matches no job, so that an output whose job was interrupted or failed is made again.
constexpr std::uint64_t kUnfinished = 0;

// Counts the calling thread too. An unset, non-numeric, zero or negative setting falls back to the
// core count, and the max covers hardware_concurrency() returning 0.
int GetThreadLimit() {
    const char* setting = std::getenv("BAKE_JOBS");
    const int asked = setting ? std::atoi(setting) : 0;
    return asked > 0 ? asked : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Starts at the limit less one, because the thread that calls ParallelFor works as well: a limit
// of 8 leaves seven permits for helpers.
std::counting_semaphore<>& GetSpareThreads() {
    static std::counting_semaphore<> spare(GetThreadLimit() - 1);
    return spare;
}

}  // namespace

JobRunner::JobRunner(fs::path outputDir, fs::path stampFile)
    : outputDir_(std::move(outputDir)), stampFile_(std::move(stampFile)) {}

void JobRunner::Add(Job job) {
    for (const std::string& output : job.outputs) {
        // try_emplace leaves an existing entry alone, so `writer` still names the first job.
        const auto [writer, isNew] = writers_.try_emplace(output, job.name);
        if (!isNew)
            throw std::runtime_error(
                fmt::format("'{}' and '{}' both write {}", writer->second, job.name, output));
    }
    jobs_.push_back(std::move(job));
}

int JobRunner::Run() {
    Stamps stamps = ReadStamps();
    RemoveOrphans(stamps);
    std::vector<const Job*> due;
    for (const Job& job : jobs_) {
        if (IsUpToDate(job, stamps)) continue;
        due.push_back(&job);
        for (const std::string& output : job.outputs) stamps[output] = kUnfinished;
    }
    // Has to reach the disk before the first job starts. Otherwise a killed run would leave old
    // keys beside new files, and going back to the old sources would look up to date.
    WriteStamps(stamps);

    std::mutex mutex;
    std::set<std::string> failures;
    int finished = 0;
    ParallelFor(due.size(), [&](std::size_t index) {
        const Job& job = *due[index];
        const auto start = std::chrono::steady_clock::now();
        // Caught here because ParallelFor would rethrow just one error. The set sorts the
        // messages, so their order does not depend on thread timing.
        try {
            RunJob(job);
        } catch (const std::exception& error) {
            const std::lock_guard lock(mutex);
            failures.insert(fmt::format("{} (while baking {})", error.what(), job.name));
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const std::lock_guard lock(mutex);
        for (const std::string& output : job.outputs) stamps[output] = job.key;
        if (!quiet_)
            fmt::print("[{}/{}] Baked {} ({:.1f} s)\n", ++finished, due.size(), job.name, took.count());
        std::fflush(stdout);
    });
    // Comes before the throw, so that jobs that succeeded are not repeated because others failed.
    WriteStamps(stamps);
    if (!failures.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(failures, "\n")));
    return static_cast<int>(due.size());
}

JobRunner::Stamps JobRunner::ReadStamps() const {
    Stamps stamps;
    std::ifstream file(stampFile_);
    std::uint64_t key = 0;
    // The path is the rest of the line after the key, so it may contain spaces. A missing file
    // gives no stamps, which makes every job due.
    for (std::string output; file >> std::hex >> key >> std::ws && std::getline(file, output);)
        stamps[output] = key;
    return stamps;
}

void JobRunner::WriteStamps(const Stamps& stamps) const {
    std::string text;
    for (const auto& [output, key] : stamps) text += fmt::format("{:016x} {}\n", key, output);
    WriteOutput(stampFile_, text);
}

// Works from the stamps alone, so files that no run recorded stay untouched.
void JobRunner::RemoveOrphans(Stamps& stamps) const {
    std::erase_if(stamps, [this](const auto& stamp) {
        if (writers_.contains(stamp.first)) return false;
        fs::remove(outputDir_ / stamp.first);
        return true;
    });
}

bool JobRunner::IsUpToDate(const Job& job, const Stamps& stamps) const {
    // A job without outputs runs each time; the explicit test is needed because all_of is true for
    // an empty list.
    return !job.outputs.empty() && std::ranges::all_of(job.outputs, [&](const std::string& output) {
        const auto stamp = stamps.find(output);
        return stamp != stamps.end() && stamp->second == job.key && fs::exists(outputDir_ / output);
    });
}

void JobRunner::RunJob(const Job& job) const {
    for (const std::string& output : job.outputs) fs::create_directories((outputDir_ / output).parent_path());
    job.run();
    for (const std::string& output : job.outputs) {
        if (!fs::exists(outputDir_ / output)) throw std::runtime_error(output + " was not written");
    }
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    // One slot per item, so threads write to different elements and need no lock.
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next = 0;
    // The atomic increment hands each index to one thread. Exceptions are kept inside, since one
    // that left a jthread's function would end the process.
    const auto runNext = [&] {
        const std::size_t index = next++;
        if (index >= count) return false;
        try {
            work(index);
        } catch (...) {
            errors[index] = std::current_exception();
        }
        return true;
    };

    std::vector<std::jthread> helpers;
    do {
        // Asked before every item, so that a long loop picks up the threads that shorter ones have finished
        // with.
        while (next + 1 < count && GetSpareThreads().try_acquire()) {
            helpers.emplace_back([&] {
                while (runNext()) continue;
                GetSpareThreads().release();
            });
        }
    } while (runNext());

    if (!helpers.empty()) {
        // This thread only waits from here on, so its share of the limit can work for a nested loop
        // meanwhile.
        GetSpareThreads().release();
        // Destroying a jthread joins it, so all items have ended after this. The permit is then
        // taken back before the caller carries on as a counted thread.
        helpers.clear();
        while (!GetSpareThreads().try_acquire()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace bake
