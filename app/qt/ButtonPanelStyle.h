#pragma once

#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionButton>

#include <vector>

namespace kvarnel {

// The push buttons' style: the application's, except that in Fusion a
// button's panel is drawn narrow and widened (WidenedPanel.h), once for
// each size, state and palette, and then reused as Fusion reuses its own.
// Five of the window's six buttons are over 120 pixels wide.
class ButtonPanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    // One style for all buttons, owned by the application.
    static ButtonPanelStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    ButtonPanelStyle();

    struct Panel {
        QSize size;
        State state;
        Qt::LayoutDirection direction;
        QStyleOptionButton::ButtonFeatures features;
        qint64 palette;
        QPixmap pixmap;
    };
    const QPixmap &panel(const QStyleOptionButton &option, const QWidget *widget) const;

    bool widens_;
    mutable std::vector<Panel> panels_;
};

} // namespace kvarnel
