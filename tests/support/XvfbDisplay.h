// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A virtual X display of the test's own. Xvfb picks a free display number
// itself and writes it once it accepts connections (-displayfd), so no
// number is guessed and nothing is waited for by the clock. It never resets
// (-noreset): by default it does when its last client leaves, and LibreOffice
// opens the display once to probe it and closes it before it opens it for
// good, so the second opening could meet a server in the middle of a reset
// ("Can't open display"), and the office then exits with status 0.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

class XvfbDisplay {
public:
    XvfbDisplay()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return;
        // Only the display number is read; what the server says on its
        // error channel (keymap warnings at every connection) goes nowhere,
        // so that a full pipe can never stop it.
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start(program,
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-noreset") });
        if (!server_.waitForStarted(30000))
            return;
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(60000))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        const QString name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        // Ready only once a client is served: a program that cannot open the
        // display may give up quietly (the office then exits with status 0).
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (Serves(name)) {
                name_ = name;
                return;
            }
            QThread::msleep(100);
        }
    }

    // Whether a client can open the display `name` now.
    static bool Serves(const QString &name)
    {
        const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
        QProcess client;
        client.start(xwininfo, { QStringLiteral("-display"), name, QStringLiteral("-root") });
        return client.waitForFinished(10000) && client.exitStatus() == QProcess::NormalExit
            && client.exitCode() == 0;
    }
    ~XvfbDisplay()
    {
        server_.kill();
        server_.waitForFinished();
    }
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // ":N" once the server accepts connections; empty when it could not start.
    const QString &name() const { return name_; }
    QString failure() const { return server_.errorString(); }

private:
    QProcess server_;
    QString name_;
};
