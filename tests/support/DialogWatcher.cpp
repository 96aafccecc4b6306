// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DialogWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

DialogWatcher::DialogWatcher(Close close)
    : close_(close)
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

void DialogWatcher::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenDialog dialog;
    dialog.objectName = box->objectName();
    dialog.title = box->windowTitle();
    dialog.text = box->text();
    dialog.icon = box->icon();
    for (QAbstractButton *button : box->buttons())
        dialog.buttons << button->text().remove(u'&');
    dialog.applicationModal = box->windowModality() == Qt::ApplicationModal;
    seen_.push_back(dialog);
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    if (close_ == Close::PressEscape)
        QTest::keyClick(box, Qt::Key_Escape);
    else if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->done(0);
}
