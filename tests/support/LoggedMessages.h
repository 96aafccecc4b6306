// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a piece of code logs through Qt's logging, caught for a test.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstring>
#include <functional>

// What `action` logged in the category named `category`.
inline QStringList LoggedBy(const char *category, const std::function<void()> &action)
{
    static QStringList *messages = nullptr;
    static const char *wanted = nullptr;
    QStringList caught;
    messages = &caught;
    wanted = category;
    struct Handler {
        QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                if (context.category && std::strcmp(context.category, wanted) == 0)
                    *messages << text;
            });
        ~Handler() { qInstallMessageHandler(previous); }
    } handler;
    action();
    return caught;
}
