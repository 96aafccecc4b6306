// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/TForm1.h"

#include "app/ClickHandlers.h"
#include "app/EventDispatch.h"
#include "app/qt/AccessibleNames.h"
#include "app/qt/CaptionLine.h"
#include "app/qt/DeferredIconEngine.h"
#include "app/qt/UncompressedBitmap.h"
#include "app/qt/YieldTableLauncher.h"
#include "numbers/NumericKeyFilter.h"
#include "numbers/dialogs/qt/MessageDialogs.h"

#include <QEvent>
#include <QResource>

namespace kvarnel {

namespace {

// The form gives font sizes in points at 96 pixels per inch; the controls
// are laid out in pixels, so each font gets the pixel height it had there
// (8 points: 11 pixels, 10 points: 13 pixels), whatever the screen.
bool GiveScreenSize(QFont &font)
{
    if (font.pointSizeF() <= 0)
        return false;
    font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
    return true;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // The taskbar entry shows the application title, not the spaced caption.
    setWindowIconText(ApplicationTitle());
    move(property("outerTopLeft").toPoint());
    applyScreenFonts();
    loadImages();
    connectHandlers();
    NameControlsForScreenReaders(*this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::setVisible(bool visible)
{
    // Shown the first time, the controls are polished and each label lays
    // out its caption; many show the same text in the same font.
    const CaptionLine::Sharing sharing;
    QWidget::setVisible(visible);
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window's own font is converted as soon as the form sets it, before
    // the controls are made, which then take it as they are made; converted
    // after them, it would be handed down to every control once more.
    if (event->type() == QEvent::FontChange) {
        QFont font = this->font();
        if (GiveScreenSize(font))
            setFont(font);
    }
}

// The controls' own fonts, which the form sets on each after the window's.
void TForm1::applyScreenFonts()
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        QFont font = widget->font();
        if (GiveScreenSize(font))
            widget->setFont(font);
    }
}

void TForm1::loadImages()
{
    setWindowIcon(DeferredIconEngine::Icon({
        { QStringLiteral(":/kvarnel/wine-glass-32.png"), QSize(32, 32) },
        { QStringLiteral(":/kvarnel/wine-glass-48.png"), QSize(48, 48) },
    }));

    // Stored uncompressed, the picture is read where the resource lies,
    // without a copy.
    const QResource picture(QStringLiteral(":/kvarnel/still-life.jpg"));
    if (picture.isValid())
        Image1->setPicture(JpegPicture(picture.uncompressedData()));
    const QResource glyph(QStringLiteral(":/kvarnel/table-glyph.bmp"));
    if (glyph.isValid())
        BitBtn1->setGlyph(ReadUncompressedBitmap(glyph.uncompressedData()));
}

void TForm1::connectHandlers()
{
    const auto onClick = [this](QAbstractButton *button, void (TForm1::*handler)(QObject *)) {
        connect(button, &QAbstractButton::clicked, this,
            [this, button, handler] { Dispatch([&] { (this->*handler)(button); }); });
    };
    onClick(Button1, &TForm1::Button1Click);
    onClick(Button2, &TForm1::Button2Click);
    onClick(Button3, &TForm1::Button3Click);
    onClick(Button4, &TForm1::Button4Click);
    onClick(Button5, &TForm1::Button5Click);
    onClick(BitBtn1, &TForm1::BitBtn1Click);

    const auto onKeyPress = [this](TEdit *field, void (TForm1::*handler)(QObject *, char16_t &)) {
        field->setOnKeyPress(
            [this, handler](QObject *sender, char16_t &key) { (this->*handler)(sender, key); });
    };
    onKeyPress(Edit1, &TForm1::Edit1KeyPress);
    onKeyPress(Edit2, &TForm1::Edit2KeyPress);
    onKeyPress(Edit3, &TForm1::Edit3KeyPress);
    onKeyPress(Edit4, &TForm1::Edit4KeyPress);
    onKeyPress(Edit5, &TForm1::Edit5KeyPress);
    onKeyPress(Edit6, &TForm1::Edit6KeyPress);
    onKeyPress(Edit7, &TForm1::Edit7KeyPress);
    onKeyPress(Edit8, &TForm1::Edit8KeyPress);
    onKeyPress(Edit9, &TForm1::Edit9KeyPress);
    onKeyPress(Edit10, &TForm1::Edit10KeyPress);
}

void TForm1::Button1Click(QObject *)
{
    HeadsCutClick(*this);
}

void TForm1::Button2Click(QObject *)
{
    close();
}

void TForm1::Button3Click(QObject *)
{
    RawSpiritHeadsClick(*this);
}

void TForm1::Button4Click(QObject *)
{
    DilutionClick(*this);
}

void TForm1::Button5Click(QObject *)
{
    BlendStrengthClick(*this);
}

void TForm1::BitBtn1Click(QObject *)
{
    YieldTableLauncher();
}

void TForm1::Edit1KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit2KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit3KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit4KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit5KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit6KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit7KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit8KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit9KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit10KeyPress(QObject *, char16_t &Key)
{
    NumericKeyFilter(Key);
}

std::u16string TForm1::FieldText(const TEdit *field)
{
    return field->text().toStdU16String();
}

void TForm1::SetCaption(TLabel *label, const std::u16string &caption)
{
    label->setText(QString::fromStdU16String(caption));
}

} // namespace kvarnel
