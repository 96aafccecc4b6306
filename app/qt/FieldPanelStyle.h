// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/PanelStyle.h"

#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <QRgb>

namespace kvarnel {

// The entry fields' style: the application's, except that in Fusion the
// panel of a field (its background and rounded frame) drawn over a
// background of one colour is drawn once, over that colour, for each size,
// state, palette and colour, and copied for every field like it. Nine of
// the window's ten fields are alike and stand on the window's plain
// background. The copy is what drawing the panel anew over the same pixels
// gives; over anything else the panel is drawn as it is. A wide panel is
// kept narrow and widened in place (WidenedPanel.h).
class FieldPanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    // One style for all fields, owned by the application.
    static FieldPanelStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    FieldPanelStyle();
    friend FieldPanelStyle *SharedPanelStyle<FieldPanelStyle>();

    struct Drawn {
        QSize size;
        State state;
        int lineWidth;
        qint64 palette;
        QPalette::ColorGroup group;
        QImage::Format format;
        QRgb beneath;
        bool operator==(const Drawn &) const = default;
    };
    const QImage &panel(const QStyleOption &option, QImage::Format format, QRgb beneath,
        const QWidget *widget) const;

    bool copies_;
    mutable PanelCache<Drawn> panels_;
};

} // namespace kvarnel
