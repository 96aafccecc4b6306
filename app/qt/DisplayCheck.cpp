// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/DisplayCheck.h"

#include <QDebug>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kvarnel {

namespace {

constexpr char kNoDisplay[]
    = "kvarnel: нет дисплея, окну программы негде открыться (DISPLAY и WAYLAND_DISPLAY не "
      "заданы или недоступны) / no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
      "are unset or unreachable)\n";

std::string Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

bool HasWayland(const DisplaySettings &settings)
{
    if (!settings.waylandSocket.empty() || !settings.waylandDisplay.empty())
        return true;
    // Without WAYLAND_DISPLAY the Wayland client library takes wayland-0.
    struct stat info { };
    return !settings.runtimeFolder.empty()
        && ::stat((settings.runtimeFolder + "/wayland-0").c_str(), &info) == 0
        && S_ISSOCK(info.st_mode);
}

// Whether the platform named `entry` ("xcb", "wayland:option") can start.
bool CanStart(std::string_view entry, const DisplaySettings &settings)
{
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb")
        return !settings.display.empty();
    if (name.substr(0, 7) == "wayland")
        return HasWayland(settings);
    return true;
}

QtMessageHandler gPreviousHandler = nullptr;

// What Qt says while it opens the display, held back: when it fails, the
// user reads the one line alone.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
QList<HeldMessage> *gHeld = nullptr;

void EndPlainlyOnFatal(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        SayThereIsNoDisplay();
        ::_exit(1);
    }
    if (gHeld)
        gHeld->append({ type, text });
}

} // namespace

bool CanReachADisplay(const DisplaySettings &settings)
{
    if (settings.platform.empty())
        return !settings.display.empty() || HasWayland(settings);
    std::string_view rest = settings.platform;
    for (;;) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        if (!entry.empty() && CanStart(entry, settings))
            return true;
        if (end == std::string_view::npos)
            return false;
        rest.remove_prefix(end + 1);
    }
}

bool CanReachADisplay()
{
    return CanReachADisplay({ Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
        Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"), Variable("XDG_RUNTIME_DIR") });
}

void SayThereIsNoDisplay()
{
    std::fputs(kNoDisplay, stderr);
    std::fflush(stderr);
}

void EndPlainlyIfTheDisplayFails()
{
    gHeld = new QList<HeldMessage>;
    gPreviousHandler = qInstallMessageHandler(&EndPlainlyOnFatal);
}

void ForgetTheDisplayCheck()
{
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    QList<HeldMessage> *held = gHeld;
    gHeld = nullptr;
    if (!held)
        return;
    // The display opened: what Qt said meanwhile is said now, as it would have been.
    for (const HeldMessage &message : *held) {
        switch (message.type) {
        case QtDebugMsg:
            qDebug().noquote() << message.text;
            break;
        case QtInfoMsg:
            qInfo().noquote() << message.text;
            break;
        case QtWarningMsg:
            qWarning().noquote() << message.text;
            break;
        default:
            qCritical().noquote() << message.text;
            break;
        }
    }
    delete held;
}

} // namespace kvarnel
