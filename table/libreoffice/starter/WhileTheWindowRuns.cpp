// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/starter/WhileTheWindowRuns.h"

#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>
#include <unistd.h>

namespace kvarnel {

void RunWhileTheWindowRuns(const std::function<void()> &work)
{
    QEventLoop loop;
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Queued to the loop's thread; dropped if the loop has gone.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    if (!done) {
        // The loop ended before the work: the application is quitting (a
        // loop started while it quits returns at once). The worker still
        // uses this frame, so nothing here may return or unwind.
        std::fflush(nullptr);
        ::_exit(0);
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kvarnel
