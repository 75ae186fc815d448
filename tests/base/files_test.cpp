#include "base/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>

#include "base/state_file.hpp"
#include "support/base/temporary_folder.hpp"

namespace base {
namespace {

namespace fs = std::filesystem;

TEST(WriteFileAtomically, ReplacesAFileAndKeepsThePreviousOne) {
    const support::TemporaryFolder folder;
    const fs::path file = folder / "deep/save";
    const AtomicWriteOptions options{.ownerOnly = true, .keepPreviousAs = folder / "deep/backup"};

    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(WriteFileAtomically(file, text, options));

    EXPECT_EQ(ReadFile(file), "three");
    EXPECT_EQ(ReadFile(options.keepPreviousAs), "two");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "deep"), {}), 2);
    EXPECT_FALSE(ReadFile(file, 4));
}

TEST(WriteFileAtomically, ReportsFailureAndLeavesTheOldFile) {
    const support::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "old"));
    fs::create_directories(folder / "save.tmp/in-the-way");

    EXPECT_FALSE(WriteFileAtomically(folder / "save", "new"));
    EXPECT_EQ(ReadFile(folder / "save"), "old");
}

TEST(MoveFileAside, NeverReplacesAnEarlierCasualty) {
    const support::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "first"));
    const auto first = MoveFileAside(folder / "save");
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "second"));
    const auto second = MoveFileAside(folder / "save");

    EXPECT_EQ(ReadFile(first.value()), "first");
    EXPECT_EQ(ReadFile(second.value()), "second");
    EXPECT_FALSE(MoveFileAside(folder / "save"));
}

TEST(WriteFileAtomically, MakesFilesThatOnlyTheirOwnerCanRead) {
    const support::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "mine"));
    EXPECT_EQ(fs::status(folder / "save").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

/// Runs `read`, which may be held by the FIFO in its way; a held one is let go so that the test can end.
template <typename Result>
std::optional<Result> ReturnsInTime(const fs::path& fifo, const std::function<Result()>& read) {
    auto reading = std::async(std::launch::async, read);
    if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return reading.get();
    close(open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    reading.wait();
    return std::nullopt;
}

TEST(ReadFile, ReadsOnlyRegularFiles) {
    const support::TemporaryFolder folder;
    const fs::path fifo = folder / "save";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    const auto read = ReturnsInTime<std::optional<std::string>>(fifo, [&] { return ReadFile(fifo); });
    ASSERT_TRUE(read) << "a FIFO held the reader";
    EXPECT_FALSE(*read);
    EXPECT_FALSE(ReadFile(folder.GetPath()));
}

TEST(StateFile, WhatIsNotARegularFileIsKeptAsideAndTheStateStartsEmpty) {
    const support::TemporaryFolder folder;
    const fs::path path = folder / "state.json";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

    const auto saved = ReturnsInTime<bool>(path, [&] {
        StateFile state(path);
        state.GetTable("players")["ann"] = 1;
        return state.TrySave();
    });
    ASSERT_TRUE(saved) << "a FIFO held the reader";
    EXPECT_TRUE(*saved);
    EXPECT_TRUE(fs::is_fifo(folder / "state.json.damaged-1"));
    EXPECT_EQ(ParseJson(ReadFile(path).value_or("")), Json::parse(R"({"players": {"ann": 1}})"));
}

}  // namespace
}  // namespace base
