/*
 * Checks that an `Environment` keeps its data folder to one copy of the game, and that the hold
 * ends with the object or with its process. Second copies are tried inside the test's own process,
 * with the refusal's text as the result; a forked child holds the folder where the holder has to
 * die without running destructors.
 */
#include "app/environment.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "base/data_folder.hpp"
#include "support/base/temporary_folder.hpp"

namespace app {
namespace {

/// What stops a second copy, or nothing when it starts.
std::string StartAnotherCopy(const std::filesystem::path& folder) {
    try {
        // Lives only until the return, so a copy that does start lets the folder go again at once.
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

        // The hold is on the folder, not on the process: another folder starts while `first` still
        // lives.
        EXPECT_EQ(StartAnotherCopy(other.GetPath()), "");
    }
    EXPECT_EQ(StartAnotherCopy(folder.GetPath()), "");
}

TEST(Environment, ACopyThatWasKilledLeavesNoLockBehind) {
    const support::TemporaryFolder folder;
    // The child writes its byte only once its environment stands, so the parent's read waits for
    // the lock to be held.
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
    // With the parent's write end closed, a child that dies early gives end of file here instead
    // of a read that never returns.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);

    EXPECT_NE(StartAnotherCopy(folder.GetPath()), "");
    kill(child, SIGKILL);
    // Waits until the killed process is really gone, since the next copy must start at once.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(StartAnotherCopy(folder.GetPath()), "");
}

TEST(Environment, WhatStandsInPlaceOfTheLockIsMovedAside) {
    const support::TemporaryFolder elsewhere;
    const std::function<void(const std::filesystem::path&)> plant[] = {
        [&](const std::filesystem::path& lock) {
            // `theirs` is never made, so the link dangles; if it turns up later, something was
            // written through the link.
            std::filesystem::create_symlink(elsewhere / "theirs", lock);
        },
        [&](const std::filesystem::path& lock) { std::filesystem::create_directories(lock / "inner"); },
        [&](const std::filesystem::path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
    };
    for (std::size_t i = 0; i < std::size(plant); ++i) {
        const support::TemporaryFolder folder;
        plant[i](folder / "running.lock");
        {
            const Environment first({.dataFolder = folder.GetPath()});
            EXPECT_NE(StartAnotherCopy(folder.GetPath()).find("already running"), std::string::npos) << i;
        }
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "running.lock")));
        // `symlink_status` looks at the entry itself, so even the dangling link counts as
        // existing.
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(folder / "running.lock.damaged-1")));
        EXPECT_FALSE(std::filesystem::exists(elsewhere / "theirs")) << i;
    }
}

}  // namespace
}  // namespace app
