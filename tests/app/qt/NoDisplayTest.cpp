// SPDX-License-Identifier: GPL-3.0-or-later
// Without a display the program says so in one line and exits with status
// 1, instead of Qt's abort; a platform that needs no display still starts.

#include "app/qt/DisplayCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

using kvarnel::CanReachADisplay;
using kvarnel::DisplaySettings;

namespace {

struct DisplayCase {
    DisplaySettings settings;
    bool reachable;
};

TEST(DisplayCheck, KnowsWhichPlatformsNeedADisplay)
{
    const DisplayCase cases[] = {
        { { "", "", "", "", "" }, false },
        { { "", ":0", "", "", "" }, true },
        { { "", "", "wayland-1", "", "" }, true },
        { { "xcb", "", "wayland-1", "", "" }, false },
        { { "wayland", ":0", "", "", "" }, false },
        { { "wayland;xcb", ":0", "", "", "" }, true },
        { { "xcb:nograb", ":1", "", "", "" }, true },
        { { "wayland-egl", "", "", "5", "" }, true },
        { { "offscreen", "", "", "", "" }, true },
        { { "vnc:size=800x600", "", "", "", "" }, true },
        { { ";", "", "", "", "" }, false },
        { { "", "", "", "", "/nonexistent-runtime-folder" }, false },
    };
    for (const DisplayCase &c : cases)
        EXPECT_EQ(CanReachADisplay(c.settings), c.reachable)
            << "'" << c.settings.platform << "' DISPLAY '" << c.settings.display << "'";
}

struct Outcome {
    bool ended = false;
    int status = 0;
    std::string errors;
};

// Runs the program with `environment`, its standard error kept, for at
// most `seconds`; one still running then is stopped (ended stays false).
Outcome RunProgram(const std::vector<std::string> &environment, int seconds)
{
    Outcome outcome;
    char errors[] = "/tmp/kvarnel-no-display-XXXXXX";
    const int file = ::mkstemp(errors);
    EXPECT_GE(file, 0);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, file, STDERR_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    char program[] = KVARNEL_PROGRAM;
    char *argv[] = { program, nullptr };
    pid_t child = -1;
    EXPECT_EQ(::posix_spawn(&child, program, &actions, nullptr, argv, envp.data()), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (child > 0) {
        const pid_t got = ::waitpid(child, &outcome.status, WNOHANG);
        if (got == child) {
            outcome.ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    char buffer[4096];
    ssize_t got;
    ::lseek(file, 0, SEEK_SET);
    while ((got = ::read(file, buffer, sizeof buffer)) > 0)
        outcome.errors.append(buffer, static_cast<std::size_t>(got));
    ::close(file);
    ::unlink(errors);
    return outcome;
}

const std::string kLine = "kvarnel: нет дисплея, окну программы негде открыться (DISPLAY и "
                          "WAYLAND_DISPLAY не заданы или недоступны) / no display to open the "
                          "window on (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)\n";

TEST(WithoutADisplay, TheProgramSaysSoInOneLineAndExitsWithStatusOne)
{
    const std::vector<std::string> settings[] = {
        { "PATH=/usr/bin:/bin", "HOME=/nonexistent" }, // nothing at all
        { "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-9" },
        // A display named where no server runs: Qt itself finds out.
        { "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=xcb", "DISPLAY=:9731" },
    };
    for (const std::vector<std::string> &environment : settings) {
        const Outcome outcome = RunProgram(environment, 60);
        ASSERT_TRUE(outcome.ended) << environment.back();
        ASSERT_TRUE(WIFEXITED(outcome.status))
            << environment.back() << ": signal " << WTERMSIG(outcome.status);
        EXPECT_EQ(WEXITSTATUS(outcome.status), 1) << environment.back();
        EXPECT_EQ(outcome.errors, kLine) << environment.back();
    }
}

TEST(WithoutADisplay, TheOffscreenPlatformStillStarts)
{
    const Outcome outcome = RunProgram(
        { "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=/tmp" }, 3);
    EXPECT_FALSE(outcome.ended) << "status " << outcome.status << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors.find("нет дисплея"), std::string::npos);
}

} // namespace
