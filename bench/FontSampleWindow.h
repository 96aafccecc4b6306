// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The start-up anchor: a plain window of the main window's size that paints
// one line of text in each font the main window uses (the window font, and
// its bold at the window font's size and at the result size), so that it
// pays for finding and loading those fonts as the main window does, and
// for nothing else.
class FontSampleWindow : public QWidget {
public:
    explicit FontSampleWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
