// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/connection/PressLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kvarnel::office {

namespace {

// $XDG_RUNTIME_DIR when it is the user's private folder, as it should be.
std::string PrivateFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info { };
    if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return runtime;
    return "/tmp";
}

} // namespace

std::string PressLock::PathFor(const std::string &pipe)
{
    std::string name = pipe;
    for (char &c : name)
        if (c == '/')
            c = '_';
    return PrivateFolder() + "/kvarnel-" + std::to_string(::getuid()) + "-" + name + ".lock";
}

PressLock::PressLock(const std::string &pipe, std::chrono::steady_clock::time_point deadline)
{
    const std::string path = PathFor(pipe);
    // Not followed if it is a link, and only if it is ours: in /tmp another
    // user could have put anything there.
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor_ < 0)
        throw std::runtime_error(
            "не удалось открыть файл блокировки " + path + ": " + std::strerror(errno));
    struct stat info { };
    if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(descriptor_);
        throw std::runtime_error("файл блокировки " + path + " не принадлежит пользователю");
    }
    // Polled, so that the wait ends at the deadline: another press holds
    // the lock for as long as its load takes.
    auto pause = std::chrono::milliseconds(1);
    while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(descriptor_);
            throw std::runtime_error(
                "не удалось заблокировать файл " + path + ": " + std::strerror(error));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor_);
            throw std::runtime_error(
                "другое нажатие кнопки не освободило файл блокировки " + path + " в срок");
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

PressLock::~PressLock()
{
    ::close(descriptor_); // which drops the lock
}

} // namespace kvarnel::office
