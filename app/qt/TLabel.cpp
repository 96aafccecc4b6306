#include "app/qt/TLabel.h"

#include <QEvent>
#include <QFontMetrics>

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
    if (isResult_)
        setAccessibleDescription(text);
}

void TLabel::describeAsResultOf(const QLabel &heading)
{
    isResult_ = true;
    QString name = heading.text();
    if (name.endsWith(u':'))
        name.chop(1);
    setAccessibleName(name);
    setAccessibleDescription(text());
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void TLabel::fitToText()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), metrics.height());
}
