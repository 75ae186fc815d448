#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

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
    StaticRegistry::OpenLogFile();
    Logger& log = StaticRegistry::GetLogger<TypeLogger<FileLogger>>();
    EXPECT_EQ(&log, &StaticRegistry::GetLogger<TypeLogger<FileLogger>>());

    log.WriteLine("one");
    log.WriteIf(false, "left out");
    log.WriteException(std::runtime_error("two"));
    LogInfo("three");
    StaticRegistry::CloseOutput();
    log.WriteLine("too late");

    EXPECT_EQ(ReadFile(GetLogPath()),
              "2030-01-02 03:04:05 [FileLogger] one\n"
              "2030-01-02 03:04:05 [FileLogger] std::runtime_error: two\n"
              "2030-01-02 03:04:05 three\n");
}

TEST_F(Logging, TheFileIsAppendedToUntilItIsFull) {
    FileLogger().WriteLine("first run");
    std::filesystem::resize_file(GetLogPath(), FileLogger::kRestartSizeBytes - 1);
    FileLogger().Close();
    EXPECT_EQ(std::filesystem::file_size(GetLogPath()), FileLogger::kRestartSizeBytes - 1);

    std::filesystem::resize_file(GetLogPath(), FileLogger::kRestartSizeBytes);
    FileLogger().WriteLine("again");
    EXPECT_EQ(ReadFile(GetLogPath()), "2030-01-02 03:04:05 again\n");
}

TEST_F(Logging, AFileThatCannotBeOpenedDropsItsLines) {
    std::filesystem::create_directory(GetLogPath());
    FileLogger logger;
    logger.WriteLine("nowhere");
    EXPECT_FALSE(logger.IsOpen());
}

}  // namespace
}  // namespace engine
