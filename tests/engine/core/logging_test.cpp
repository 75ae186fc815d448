/*
 * Checks what ends up in the log file: the format of lines, appending and restarting by size, and
 * what happens when the path cannot be used or is already taken by something else. The fixture
 * points the data folder at a temporary one and fixes the clock, so that whole files can be
 * compared as text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/core/logging/file_logger.hpp"
#include "engine/core/logging/static_registry.hpp"
#include "support/base/temporary_folder.hpp"

namespace engine {
namespace {

class Logging : public testing::Test {
protected:
    Logging() { DataFolder::Set(folder_.GetPath()); }
    // Runs before the members are destroyed, so the shared log is closed while its folder still
    // exists.
    ~Logging() override {
        StaticRegistry::CloseOutput();
        DataFolder::Reset();
    }

    std::filesystem::path GetLogPath() const { return folder_.GetPath() / FileLogger::kFileName; }

private:
    support::TemporaryFolder folder_;
    ManualCalendar calendar_{DateTime(2030, 1, 2, 3, 4, 5)};
};

TEST_F(Logging, TaggedAndSharedLinesReachTheFileWithTheirTime) {
    StaticRegistry::OpenLogFile();
    // Opening again must not attach a second output, or the lines below would appear twice.
    StaticRegistry::OpenLogFile();
    Logger& log = StaticRegistry::GetLogger<TypeLogger<FileLogger>>();
    EXPECT_EQ(&log, &StaticRegistry::GetLogger<TypeLogger<FileLogger>>());

    log.WriteLine("one");
    log.WriteIf(false, "left out");
    // The type of the exception is written in front of its message.
    log.WriteException(std::runtime_error("two"));
    LogInfo("three");
    StaticRegistry::CloseOutput();
    // Once the output is closed the line is dropped without an error, even though the logger
    // reference is still usable.
    log.WriteLine("too late");

    EXPECT_EQ(ReadFile(GetLogPath()),
              "2030-01-02 03:04:05 [FileLogger] one\n"
              "2030-01-02 03:04:05 [FileLogger] std::runtime_error: two\n"
              "2030-01-02 03:04:05 three\n");
}

TEST_F(Logging, TheFileIsAppendedToUntilItIsFull) {
    // The temporary logger is gone at the end of the statement, so nothing holds the file when it
    // is resized.
    FileLogger().WriteLine("first run");
    // One byte below the limit the file is kept as it is; at exactly the limit, further down, it
    // starts afresh.
    std::filesystem::resize_file(GetLogPath(), FileLogger::kRestartSizeBytes - 1);
    FileLogger().Close();
    EXPECT_EQ(std::filesystem::file_size(GetLogPath()), FileLogger::kRestartSizeBytes - 1);

    std::filesystem::resize_file(GetLogPath(), FileLogger::kRestartSizeBytes);
    FileLogger().WriteLine("again");
    EXPECT_EQ(ReadFile(GetLogPath()), "2030-01-02 03:04:05 again\n");
}

TEST_F(Logging, AFileThatCannotBeOpenedDropsItsLines) {
    // The folder is gone from under the game.
    std::filesystem::remove_all(GetLogPath().parent_path());
    FileLogger logger;
    // Must not throw: without a file, logging quietly does nothing.
    logger.WriteLine("nowhere");
    EXPECT_FALSE(logger.IsOpen());
}

TEST_F(Logging, WritesNothingThroughALinkAndReadsNoFIFO) {
    // A link to a full file would also have been emptied.
    const support::TemporaryFolder outside;
    const std::filesystem::path target = outside / "elsewhere";
    // Each entry puts something else where the log belongs: a link to a small file, a link to a
    // full one, a FIFO, and a folder that is not empty.
    const std::function<void()> plant[] = {
        [&] { std::filesystem::create_symlink(target, GetLogPath()); },
        [&] {
            std::filesystem::resize_file(target, FileLogger::kRestartSizeBytes);
            std::filesystem::create_symlink(target, GetLogPath());
        },
        [&] { ASSERT_EQ(mkfifo(GetLogPath().c_str(), 0600), 0); },
        [&] { std::filesystem::create_directories(GetLogPath() / "inner"); },
    };
    // Someone listens at the FIFO, so that opening it for writing cannot hold the test.
    int listener = -1;
    for (std::size_t i = 0; i < std::size(plant); ++i) {
        std::filesystem::remove_all(GetLogPath());
        // Written anew each round, because the second entry resizes the target.
        ASSERT_TRUE(WriteFileAtomically(target, "not the game's"));
        plant[i]();
        if (std::filesystem::is_fifo(GetLogPath()))
            listener = open(GetLogPath().c_str(), O_RDONLY | O_NONBLOCK);
        // Measured after planting, since planting may have changed the size itself.
        const std::uintmax_t targetSize = std::filesystem::file_size(target);
        {
            // The scope closes the logger before the file is read back.
            FileLogger logger;
            logger.WriteLine("mine");
        }
        // The exchange resets the descriptor to -1, so the next round does not close it a second
        // time.
        if (listener >= 0) close(std::exchange(listener, -1));
        EXPECT_EQ(std::filesystem::file_size(target), targetSize) << i;
        // Whatever was planted has been replaced by a regular file. This check follows links, so
        // it is the unchanged target size above that rules out writing through one.
        ASSERT_TRUE(std::filesystem::is_regular_file(GetLogPath())) << i;
        EXPECT_EQ(ReadFile(GetLogPath()), "2030-01-02 03:04:05 mine\n") << i;
        EXPECT_EQ(std::filesystem::status(GetLogPath()).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << i;
    }
}

}  // namespace
}  // namespace engine
