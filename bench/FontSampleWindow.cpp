// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/FontSampleWindow.h"

#include <QFont>
#include <QPainter>

namespace {

struct Sample {
    int pixelSize;
    bool bold;
};

// The main window's family and sizes: 8 points regular and bold, 10 points
// bold, at 96 pixels per inch.
constexpr Sample kSamples[] = { { 11, false }, { 11, true }, { 13, true } };

} // namespace

FontSampleWindow::FontSampleWindow(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(632, 541);
}

void FontSampleWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString text = QString::fromUtf8("Объём спирта 96,6 °С: 0123456789 литр");
    int top = 16;
    for (const Sample &sample : kSamples) {
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(sample.pixelSize);
        font.setBold(sample.bold);
        painter.setFont(font);
        painter.drawText(QPoint(8, top + sample.pixelSize), text);
        top += 24;
    }
}
