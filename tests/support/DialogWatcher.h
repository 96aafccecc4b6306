// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Watches for modal message boxes while a test acts, records what each one
// showed and closes it as a user would: a click on its OK button, or Esc.

#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <vector>

struct SeenDialog {
    QString objectName;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool applicationModal = false;
};

class DialogWatcher {
public:
    enum class Close { ClickOk, PressEscape };

    explicit DialogWatcher(Close close = Close::ClickOk);
    const std::vector<SeenDialog> &seen() const { return seen_; }
    void clear() { seen_.clear(); }

private:
    void poll();

    Close close_;
    QTimer timer_;
    std::vector<SeenDialog> seen_;
};
