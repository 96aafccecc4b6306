// SPDX-License-Identifier: GPL-3.0-or-later
// shared_office start|end PROFILE_FOLDER PIPE: the one headless office that
// the workbook's tests connect to, started before the first of them and
// ended after the last (CTest's fixture). Starting an office takes a second
// or more, and the tests only open documents in it, so one serves them all.
//
//   start  ends whatever still runs on PROFILE_FOLDER (a run that was
//          interrupted), starts the office on a fresh profile there,
//          detached from us, its output in PROFILE_FOLDER.log, and returns
//          once it accepts on PIPE
//   end    asks the office to end, ends what is left of it after a while,
//          and removes the profile

#include "support/OfficeProcesses.h"
#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeEnvironment.h"
#include "table/libreoffice/connection/OfficeProcess.h"

#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace css;
using namespace kvarnel::office;
namespace fs = std::filesystem;

namespace {

const char kOffice[] = "/usr/lib/libreoffice/program/soffice";

// What the office's command line names it by; not this program's, which
// names only the folder.
std::string ProfileUrl(const std::string &folder)
{
    return "file://" + folder + "/profile";
}

// Waits up to `seconds` for every process of the office on `folder` to end;
// true when none is left.
bool AwaitEnd(const std::string &folder, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ProcessesNaming(ProfileUrl(folder)).empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void EndLeftovers(const std::string &folder)
{
    KillProcessesNaming(ProfileUrl(folder));
    AwaitEnd(folder, 30);
}

// Starts the office detached from us (setsid): it outlives this program, and
// CTest, which waits for the output of what a test starts, is not kept
// waiting by it.
pid_t StartOffice(const std::string &folder, const std::string &pipe)
{
    std::vector<std::string> arguments = { kOffice, "--headless", "--invisible", "--nologo",
        "--norestore", "--nodefault", "--nolockcheck", "--accept=pipe,name=" + pipe + ";urp;",
        "-env:UserInstallation=" + ProfileUrl(folder) };
    std::vector<std::string> environment = OfficeEnvironment(ProcessEnvironment());
    std::vector<char *> argv, envp;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string log = folder + ".log";

    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int input = ::open("/dev/null", O_RDONLY);
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || output < 0)
            ::_exit(126);
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(output, 2);
        ::execve(kOffice, argv.data(), envp.data());
        ::_exit(127);
    }
    return child;
}

int Start(const std::string &folder, const std::string &pipe)
{
    EndLeftovers(folder);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);

    const pid_t office = StartOffice(folder, pipe);
    if (office < 0) {
        std::perror("fork");
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
        if (std::unique_ptr<Connection> connection = TryConnect(pipe)) {
            std::printf(
                "The office (%d) accepts on the pipe %s\n", static_cast<int>(office), pipe.c_str());
            return 0;
        }
        int status = 0;
        if (::waitpid(office, &status, WNOHANG) == office) {
            std::fprintf(stderr, "The office ended at its start (%s); its output is in %s.log\n",
                DescribeWaitStatus(status).c_str(), folder.c_str());
            return 1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(
                stderr, "The office did not accept on the pipe %s within 120 s\n", pipe.c_str());
            EndLeftovers(folder);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int End(const std::string &folder, const std::string &pipe)
{
    bool asked = false;
    if (std::unique_ptr<Connection> connection = TryConnect(pipe)) {
        try {
            asked = frame::Desktop::create(connection->context())->terminate();
        } catch (const uno::Exception &) {
            asked = true; // the bridge went down with the office
        }
    }
    if (!asked || !AwaitEnd(folder, 30)) {
        std::printf("The office %s; what is left of it is ended\n",
            asked ? "did not end within 30 s" : "did not agree to end");
        EndLeftovers(folder);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "end") != 0)) {
        std::fprintf(stderr, "usage: %s start|end PROFILE_FOLDER PIPE\n", argv[0]);
        return 2;
    }
    const std::string folder = fs::absolute(argv[2]).string();
    return std::strcmp(argv[1], "start") == 0 ? Start(folder, argv[3]) : End(folder, argv[3]);
}
