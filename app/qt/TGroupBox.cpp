#include "app/qt/TGroupBox.h"

#include <QPainter>

namespace kvarnel {

TGroupBox::TGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QRect TGroupBox::captionRect() const
{
    const QFontMetrics metrics(font());
    return QRect(kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    const int line = caption.height() / 2;

    // An etched frame: a dark line with a light one inside and below it.
    const QRect frame(0, line, width() - 1, height() - line - 1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (!title().isEmpty()) {
        painter.fillRect(caption, palette().brush(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
    }
}

} // namespace kvarnel
