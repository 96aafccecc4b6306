// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/TButton.h"

#include "app/qt/ButtonPanelStyle.h"

#include <QKeyEvent>

namespace kvarnel {

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    setStyle(ButtonPanelStyle::shared());
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace kvarnel
