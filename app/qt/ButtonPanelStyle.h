// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/PanelStyle.h"

#include <QImage>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace kvarnel {

// The push buttons' style: the application's, except that in Fusion a
// button's panel is drawn narrow once for each height, state and palette,
// and put in place widened (WidenedPanel.h), as Fusion reuses its own.
// The window's six buttons are 129 to 281 pixels wide, on three heights.
class ButtonPanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    // One style for all buttons, owned by the application.
    static ButtonPanelStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    ButtonPanelStyle();
    friend ButtonPanelStyle *SharedPanelStyle<ButtonPanelStyle>();

    // Of the panel's size only its height matters: the narrow panel serves
    // every width.
    struct Drawn {
        int height;
        State state;
        Qt::LayoutDirection direction;
        QStyleOptionButton::ButtonFeatures features;
        qint64 palette;
        bool operator==(const Drawn &) const = default;
    };
    const QImage &panel(const QStyleOptionButton &option, const QWidget *widget) const;

    bool widens_;
    mutable PanelCache<Drawn> panels_;
};

} // namespace kvarnel
