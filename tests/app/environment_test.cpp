#include "app/environment.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/data_folder.hpp"
#include "support/base/temporary_folder.hpp"

namespace app {
namespace {

/// What stops a second copy, or nothing when it starts.
std::string StartAnotherCopy(const std::filesystem::path& folder) {
    try {
        const Environment environment({.dataFolder = folder});
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(Environment, OneCopyOfTheGameOnOneDataFolder) {
    const support::TemporaryFolder folder;
    const support::TemporaryFolder other;
    {
        const Environment first({.dataFolder = folder.GetPath()});
        const std::string refusal = StartAnotherCopy(folder.GetPath());
        EXPECT_NE(refusal.find("already running"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(folder.GetPath().string()), std::string::npos) << refusal;
        EXPECT_EQ(DataFolder::Get(), folder.GetPath());

        EXPECT_EQ(StartAnotherCopy(other.GetPath()), "");
    }
    EXPECT_EQ(StartAnotherCopy(folder.GetPath()), "");
}

TEST(Environment, ACopyThatWasKilledLeavesNoLockBehind) {
    const support::TemporaryFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const Environment environment({.dataFolder = folder.GetPath()});
        (void)!write(ready[1], "!", 1);
        pause();
        std::_Exit(EXIT_SUCCESS);
    }
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);

    EXPECT_NE(StartAnotherCopy(folder.GetPath()), "");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(StartAnotherCopy(folder.GetPath()), "");
}

}  // namespace
}  // namespace app
