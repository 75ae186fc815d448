#include "base/files.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace base
