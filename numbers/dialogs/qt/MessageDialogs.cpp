// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/dialogs/qt/MessageDialogs.h"

#include "numbers/ErrorText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace kvarnel {

QString ApplicationTitle()
{
    return QCoreApplication::applicationName();
}

void RunModal(QMessageBox &box)
{
    box.setWindowModality(Qt::ApplicationModal);
    // Focus returns where it was once the box has closed.
    QPointer<QWidget> focus = QApplication::focusWidget();
    box.exec();
    if (focus && focus->window()->isActiveWindow())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void ShowMissingDataMessage()
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8("КВАРНЕЛ!"),
        QString::fromUtf8("Введи данные!"), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MissingDataMessage"));
    box.setTextFormat(Qt::PlainText);
    RunModal(box);
}

void ShowErrorDialog(const Exception &failure)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
        QString::fromStdU16String(ErrorDialogText(failure.message())), QMessageBox::Ok,
        QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorDialog"));
    box.setTextFormat(Qt::PlainText);
    RunModal(box);
}

} // namespace kvarnel
