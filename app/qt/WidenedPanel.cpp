// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/WidenedPanel.h"

#include <QPainter>

namespace kvarnel {

void DrawWidenedPanel(QPainter &painter, const QPoint &topLeft, int width, const QImage &narrow)
{
    constexpr int side = kPanelSideWidth;
    const int height = narrow.height();
    painter.save();
    // The middle column is repeated, never blended with its neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(topLeft, narrow, QRect(0, 0, side, height));
    painter.drawImage(QRect(topLeft.x() + side, topLeft.y(), width - 2 * side, height), narrow,
        QRect(side, 0, 1, height));
    painter.drawImage(
        QPoint(topLeft.x() + width - side, topLeft.y()), narrow, QRect(side + 1, 0, side, height));
    painter.restore();
}

} // namespace kvarnel
