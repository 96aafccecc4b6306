// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>

namespace kvarnel {

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fitToText();
}

void TLabel::labelAsResultOf(QLabel &heading)
{
    // The buddy is what screen readers take as the label relation; the
    // heading has no mnemonic, so no key moves the focus by it.
    heading.setBuddy(this);
}

bool TLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish)
        fitToText();
    return handled;
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void TLabel::fitToText()
{
    // Until the label is polished, just before it is first shown, the form
    // is still giving it its font and text, each change undoing the last:
    // it is measured once, then.
    if (!testAttribute(Qt::WA_WState_Polished))
        return;
    caption_.keptFor(text(), font());
    const QFontMetrics metrics(font());
    resize(qRound(caption_.advance()), metrics.height());
    tipWhenCut();
}

void TLabel::tipWhenCut()
{
    const QWidget *panel = parentWidget();
    const bool cut = panel && geometry().right() >= panel->width();
    setToolTip(cut ? text() : QString());
}

void TLabel::paintEvent(QPaintEvent *)
{
    // A text given through QLabel::setText, past this class, is drawn all
    // the same, at the size the label had.
    if (caption_.keptFor(text(), font()).isEmpty())
        return;
    QPainter painter(this);
    // The colour QLabel's style gives the text: the foreground role in the
    // palette's group for the window's state.
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    caption_.draw(painter, QPointF(0, 0));
}

} // namespace kvarnel
