// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/YieldTableLauncher.h"

#include "numbers/dialogs/qt/MessageDialogs.h"
#include "table/CurrentDirectory.h"
#include "table/LaunchFlow.h"
#include "table/PlatformSpreadsheet.h"

#include <QApplication>
#include <QMessageBox>

namespace kvarnel {

void ShowLauncherMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("LauncherMessage"));
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    RunModal(box);
}

namespace {

void Launch(SpreadsheetStarter &starter, const std::function<PathText()> &currentDirectory,
    const std::function<void(const QString &)> &showMessage)
{
    LaunchFeedback feedback;
    feedback.showMessage = [&showMessage](const std::u16string &text) {
        showMessage(QString::fromStdU16String(text));
    };
    feedback.beginBusy = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
    feedback.endBusy = [] { QApplication::restoreOverrideCursor(); };
    RunLaunchFlow(starter, currentDirectory, feedback);
}

} // namespace

void LaunchYieldTable(SpreadsheetStarter &starter, const PathText &currentDirectory,
    const std::function<void(const QString &)> &showMessage)
{
    Launch(
        starter, [&] { return currentDirectory; }, showMessage);
}

void YieldTableLauncher()
{
    // The window goes on while the office starts, so the button can be
    // pressed again meanwhile: that press starts nothing more.
    static bool pressing = false;
    if (pressing)
        return;
    pressing = true;
    const struct PressEnds {
        ~PressEnds() { pressing = false; }
    } pressEnds;
    const std::unique_ptr<SpreadsheetStarter> starter = MakePlatformSpreadsheetStarter();
    Launch(*starter, CurrentDirectory, ShowLauncherMessage);
}

} // namespace kvarnel
