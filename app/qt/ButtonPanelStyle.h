#pragma once

#include <QImage>
#include <QProxyStyle>
#include <QStyleOptionButton>

#include <vector>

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

    struct Panel {
        int height;
        State state;
        Qt::LayoutDirection direction;
        QStyleOptionButton::ButtonFeatures features;
        qint64 palette;
        QImage narrow;
    };
    const QImage &panel(const QStyleOptionButton &option, const QWidget *widget) const;

    bool widens_;
    mutable std::vector<Panel> panels_;
};

} // namespace kvarnel
