// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/starter/WhileTheWindowRuns.h"

#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <thread>

namespace kvarnel {

void RunWhileTheWindowRuns(const std::function<void()> &work)
{
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to the loop's thread; dropped if the loop has gone.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kvarnel
