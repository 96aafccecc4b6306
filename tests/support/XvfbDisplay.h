#pragma once

// A virtual X display of the test's own. Xvfb picks a free display number
// itself and writes it once it accepts connections (-displayfd), so no
// number is guessed and nothing is waited for by the clock.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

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
                QStringLiteral("tcp") });
        if (!server_.waitForStarted(30000))
            return;
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(60000))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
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
