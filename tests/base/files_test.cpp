/*
 * Checks the file layer against a real disk: atomic writes with a previous copy, private folders,
 * and whatever may stand in the place of a file or folder. The recurring rule is that such a thing
 * is renamed to `.damaged-1` and the write goes on, never through a link to the outside. Each test
 * works in temporary folders of its own; the data folder and the umask belong to the whole
 * process, so scoped guards set them and put them back.
 */
#include "base/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>

#include "base/data_folder.hpp"
#include "base/log.hpp"
#include "base/state_file.hpp"
#include "support/base/temporary_folder.hpp"

namespace base {
namespace {

namespace fs = std::filesystem;

// After `one`, `two`, `three` the file holds the last text and the copy the one before it; `one`
// is gone.
TEST(WriteFileAtomically, ReplacesAFileAndKeepsThePreviousOne) {
    const support::TemporaryFolder folder;
    const fs::path file = folder / "deep/save";
    const AtomicWriteOptions options{.ownerOnly = true, .keepPreviousAs = folder / "deep/backup"};

    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(WriteFileAtomically(file, text, options));

    EXPECT_EQ(ReadFile(file), "three");
    EXPECT_EQ(ReadFile(options.keepPreviousAs), "two");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Just the file and its copy: no temporary is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "deep"), {}), 2);
    // `three` has five bytes, over the limit of 4, and a file too long is refused rather than cut.
    EXPECT_FALSE(ReadFile(file, 4));
}

TEST(WriteFileAtomically, ReportsFailureAndLeavesTheOldFile) {
    const support::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "old"));
    // The temporary of the previous copy would be one character longer than a name may be.
    const AtomicWriteOptions options{.keepPreviousAs = folder / std::string(NAME_MAX - 3, 's')};

    // With a `NAME_MAX` of 255 the copy's name has 252 characters and fits, but `.tmp` makes it
    // 256. The copy fails, so the file itself must not be replaced.
    EXPECT_FALSE(WriteFileAtomically(folder / "save", "new", options));
    EXPECT_EQ(ReadFile(folder / "save"), "old");
}

/// Plants one of the things that can stand in the place of a file: a folder (empty or not), a FIFO, a link to
/// a file outside.
void Plant(int kind, const fs::path& path, const fs::path& outside) {
    switch (kind) {
        case 0: fs::create_directories(path); break;
        case 1: fs::create_directories(path / "inner"); break;
        case 2: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
        case 3: fs::create_symlink(outside, path); break;
    }
}

TEST(WriteFileAtomically, MovesAsideWhatIsNotARegularFileAndWritesOn) {
    // The four paths a write with a copy goes through: the file, the copy, and the temporary of
    // each. Each is blocked in turn by each kind.
    const char* const names[] = {"save.dat", "save.dat.tmp", "save.bak", "save.bak.tmp"};
    for (int kind = 0; kind < 4; ++kind) {
        for (const char* name : names) {
            const support::TemporaryFolder folder;
            const support::TemporaryFolder elsewhere;
            const fs::path outside = elsewhere / "not-the-game's";
            ASSERT_TRUE(WriteFileAtomically(outside, "theirs"));
            const AtomicWriteOptions options{.keepPreviousAs = folder / "save.bak"};
            ASSERT_TRUE(WriteFileAtomically(folder / "save.dat", "one", options));
            // Clears both the copy and the place to be planted; `fs::remove` does not mind a path
            // that does not exist.
            fs::remove(folder / "save.bak");
            fs::remove(folder / name);
            Plant(kind, folder / name, outside);

            // Two writes, because with `save.dat` itself blocked the first finds no regular file
            // to keep. The second then has `two` to copy, whichever name was blocked.
            for (const char* text : {"two", "three"}) {
                EXPECT_TRUE(WriteFileAtomically(folder / "save.dat", text, options)) << kind << " " << name;
            }
            EXPECT_EQ(ReadFile(folder / "save.dat"), "three") << kind << " " << name;
            EXPECT_EQ(ReadFile(folder / "save.bak"), "two") << kind << " " << name;
            EXPECT_EQ(ReadFile(outside), "theirs") << kind << " " << name;
            // Looks at the entry without following it. Neither regular nor absent means that the
            // planted thing itself was moved here.
            const fs::file_type planted =
                fs::symlink_status(folder / (std::string(name) + ".damaged-1")).type();
            EXPECT_NE(planted, fs::file_type::regular) << kind << " " << name;
            EXPECT_NE(planted, fs::file_type::not_found) << kind << " " << name;
        }
    }
}

TEST(OpenFileForWriting, MovesAsideWhatIsNotARegularFile) {
    for (int kind = 0; kind < 4; ++kind) {
        const support::TemporaryFolder folder;
        const support::TemporaryFolder elsewhere;
        ASSERT_TRUE(WriteFileAtomically(elsewhere / "theirs", "theirs"));
        Plant(kind, folder / "picture", elsewhere / "theirs");
        {
            // The inner scope closes the stream, so the text is on its way to the file before it
            // is read back.
            std::ofstream stream = OpenFileForWriting(folder / "picture");
            stream << "mine";
        }
        EXPECT_EQ(ReadFile(folder / "picture"), "mine") << kind;
        EXPECT_EQ(ReadFile(elsewhere / "theirs"), "theirs") << kind;
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "picture.damaged-1"))) << kind;
    }
}

/// The umask of the process while it lives.
class ScopedUmask {
public:
    // `umask` sets the new mask and returns the old one, which the destructor restores.
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }

private:
    mode_t previous_;
};

/// The data folder while it lives.
class ScopedDataFolder {
public:
    explicit ScopedDataFolder(const fs::path& folder) { DataFolder::Set(folder); }
    ~ScopedDataFolder() { DataFolder::Reset(); }
};

// `lstat` reports on a link rather than its target. The mask 07777 drops the file type and keeps
// the permission bits with the set-id and sticky bits.
mode_t GetMode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(MakeFolders, MakesFoldersForTheirOwnerAloneWhateverTheUmask) {
    // 0277 is the hard case: a folder asked for with 0700 comes out as 0500, in which its owner
    // cannot make the next one. Reaching 0700 takes more than the mode given at creation.
    for (const mode_t mask : {mode_t{0}, mode_t{002}, mode_t{022}, mode_t{0277}}) {
        const support::TemporaryFolder folder;
        {
            const ScopedUmask scoped(mask);
            const ScopedDataFolder data(folder / "data");
            ASSERT_TRUE(WriteFileAtomically(DataFolder::Get() / "host/deep/store.json", "{}"));
            MakeFolders(DataFolder::Get() / "cache/pictures");
            // Lies beside the data folder, not in it; the folders made for it are private as well.
            ASSERT_TRUE(WriteFileAtomically(folder / "outside/store.json", "{}"));
        }
        for (const char* name :
             {"data", "data/host", "data/host/deep", "data/cache", "data/cache/pictures", "outside"}) {
            EXPECT_EQ(GetMode(folder / name), 0700u) << name << " under umask " << mask;
        }
    }
}

TEST(MakeFolders, MovesAsideALinkOrAFileInPlaceOfAFolderOfTheDataFolder) {
    for (const bool link : {true, false}) {
        const support::TemporaryFolder folder;
        const support::TemporaryFolder elsewhere;
        const ScopedDataFolder data(folder.GetPath());
        if (link) {
            fs::create_symlink(elsewhere.GetPath(), folder / "host");
            // Gives the second link a real target. It is also the one entry that `elsewhere` holds
            // in the link case.
            fs::create_directories(elsewhere / "servers");
            fs::create_symlink(elsewhere / "servers", folder / "servers");
        } else {
            ASSERT_TRUE(WriteFileAtomically(folder / "host", "in the way"));
            ASSERT_TRUE(WriteFileAtomically(folder / "servers", "in the way"));
        }

        ASSERT_TRUE(WriteFileAtomically(folder / "host/store.json", "{}"));
        {
            // The comma operator makes the folders first and then yields the path to open.
            std::ofstream stream =
                OpenFileForWriting((MakeFolders(folder / "servers/reports"), folder / "servers/reports/a"));
            stream << "{}";
        }

        // One entry is the `servers` made above; a higher count would mean that something was
        // written through a link.
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(elsewhere.GetPath()), {}), link ? 1 : 0);
        for (const char* name : {"host", "servers"}) {
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder / name))) << name;
            EXPECT_EQ(fs::is_symlink(fs::symlink_status(folder / (std::string(name) + ".damaged-1"))), link)
                << name;
        }
        EXPECT_EQ(ReadFile(folder / "host/store.json"), "{}");
    }
}

TEST(StateFile, AFileInPlaceOfItsFolderIsMovedAsideAndTheStateKept) {
    const support::TemporaryFolder folder;
    const ScopedDataFolder data(folder.GetPath());
    ASSERT_TRUE(WriteFileAtomically(folder / "host", "in the way"));
    // Runs on another thread so that the wait below can report a save that does not come back.
    auto saved = std::async(std::launch::async, [&] {
        StateFile state(folder / "host/store.json");
        state.GetTable("open")["a"] = 1;
        return state.TrySave();
    });
    ASSERT_EQ(saved.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "it hung";
    EXPECT_TRUE(saved.get());
    EXPECT_EQ(ReadFile(folder / "host.damaged-1"), "in the way");
    EXPECT_TRUE(ReadFile(folder / "host/store.json"));
}

// A link above the data folder is the player's own arrangement and is followed; only what lies
// inside the data folder is moved aside.
TEST(MakeFolders, FollowsTheLinksAboveTheDataFolder) {
    const support::TemporaryFolder folder;
    fs::create_directories(folder / "real");
    fs::create_symlink(folder / "real", folder / "linked");
    const ScopedDataFolder data(folder / "linked/data");
    ASSERT_TRUE(WriteFileAtomically(DataFolder::Get() / "host/store.json", "{}"));
    EXPECT_EQ(ReadFile(folder / "real/data/host/store.json"), "{}");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "linked")));
}

// A folder is tightened when its group or others may write to it. 0775 and 0722 therefore become
// 0700, while 0755 can only be read by others and stays as it is.
TEST(DataFolder, TightensTheFoldersThatOthersCanWriteAndSaysSo) {
    const support::TemporaryFolder folder;
    const support::TemporaryFolder elsewhere;
    const ScopedDataFolder data(folder / "data");
    for (const char* name : {"host", "servers/reports", "cache"})
        fs::create_directories(folder / "data" / name);
    fs::create_symlink(elsewhere.GetPath(), folder / "data/linked");
    const struct {
        const char* name;
        mode_t mode;
        mode_t after;
    } cases[] = {
        {"data", 0777, 0700},         {"data/host", 0775, 0700},
        {"data/servers", 0755, 0755}, {"data/servers/reports", 0722, 0700},
        {"data/cache", 0700, 0700},
    };
    // `chmod` is not subject to the umask, so the modes are exactly those of the table.
    for (const auto& c : cases) ASSERT_EQ(chmod((folder / c.name).c_str(), c.mode), 0);
    // Writable by everyone, but reached only through the link in the data folder, so it must keep
    // its mode.
    ASSERT_EQ(chmod(elsewhere.GetPath().c_str(), 0777), 0);
    std::vector<std::string> lines;
    const Subscription sink = AddLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });

    // `data`, `data/host` and `data/servers/reports` change; each also gives one log line, the
    // data folder's own first.
    EXPECT_EQ(DataFolder::TightenFolders(), 3);

    for (const auto& c : cases) EXPECT_EQ(GetMode(folder / c.name), c.after) << c.name;
    EXPECT_EQ(GetMode(elsewhere.GetPath()), 0777u) << "behind a link";
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find((folder / "data").string()), std::string::npos) << lines[0];
    // A second run finds nothing left to tighten.
    EXPECT_EQ(DataFolder::TightenFolders(), 0);
}

TEST(MoveFileAside, NeverReplacesAnEarlierCasualty) {
    const support::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "first"));
    const auto first = MoveFileAside(folder / "save");
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "second"));
    const auto second = MoveFileAside(folder / "save");

    EXPECT_EQ(ReadFile(first.value()), "first");
    EXPECT_EQ(ReadFile(second.value()), "second");
    // With nothing at the path there is nothing to move, and the result is empty.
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
    // Opening the FIFO for writing releases a reader that waits for the other end, and closing it
    // gives that reader end of file.
    close(open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    // `read` works on the caller's variables, so it must be over before this returns.
    reading.wait();
    return std::nullopt;
}

TEST(ReadFile, ReadsOnlyRegularFiles) {
    const support::TemporaryFolder folder;
    const fs::path fifo = folder / "save";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // Two layers of optional: the outer tells whether the read came back in time, the inner
    // whether it gave any contents.
    const auto read = ReturnsInTime<std::optional<std::string>>(fifo, [&] { return ReadFile(fifo); });
    ASSERT_TRUE(read) << "a FIFO held the reader";
    EXPECT_FALSE(*read);
    EXPECT_FALSE(ReadFile(folder.GetPath()));
}

TEST(StateFile, WhatIsNotARegularFileIsKeptAsideAndTheStateStartsEmpty) {
    const support::TemporaryFolder folder;
    const fs::path path = folder / "state.json";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

    // The state is created inside the timed call, since reading the file is where a FIFO could
    // hold it.
    const auto saved = ReturnsInTime<bool>(path, [&] {
        StateFile state(path);
        state.GetTable("players")["ann"] = 1;
        return state.TrySave();
    });
    ASSERT_TRUE(saved) << "a FIFO held the reader";
    EXPECT_TRUE(*saved);
    EXPECT_TRUE(fs::is_fifo(folder / "state.json.damaged-1"));
    // Compared as parsed JSON, so spacing in the file does not matter.
    EXPECT_EQ(ParseJson(ReadFile(path).value_or("")), Json::parse(R"({"players": {"ann": 1}})"));
}

}  // namespace
}  // namespace base
