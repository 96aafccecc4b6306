// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "numbers/DecimalSeparator.h"
#include "numbers/dialogs/qt/MessageDialogs.h"
#include "support/EnvironmentGuard.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTimer>

using namespace kvarnel;

namespace {

// The dialogs carry the title worked out from this test program's own name
// (the rule's cases are tests/app/ApplicationTitleTest.cpp).
class WindowFrame : public WindowTest { };

TEST_F(WindowFrame, TheTitleIsWorkedOutFromTheProgramsName)
{
    EXPECT_EQ(kvarnel::ApplicationTitle(), QStringLiteral("gui_tests"));
}

TEST_F(WindowFrame, OpensAtItsPlaceWithTheFocusOnTheFirstField)
{
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(421, 121));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    EXPECT_EQ(form->Edit1->selectedText(), QStringLiteral("0"));
}

TEST_F(WindowFrame, TabVisitsEveryStopOnceAndWrapsAround)
{
    const QList<QWidget *> expected = {
        form->Edit2,
        form->Edit3,
        form->Button3,
        form->Button1,
        form->Edit4,
        form->Edit5,
        form->Edit6,
        form->Button4,
        form->Button2,
        form->Edit7,
        form->Edit8,
        form->Edit9,
        form->Edit10,
        form->Button5,
        form->BitBtn1,
        form->Edit1,
    };
    QList<QWidget *> visited;
    for (int i = 0; i < 16; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    EXPECT_EQ(visited, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
}

TEST_F(WindowFrame, TheExitButtonEndsTheProgramWithStatusZero)
{
    QTimer::singleShot(0, form.get(), [this] { click(form->Button2); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); }); // never hang
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowFrame, ClosingTheWindowEndsTheProgramWithoutAQuestion)
{
    QTimer::singleShot(0, form.get(), [this] { form->windowHandle()->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(dialogs.seen().empty());
}

TEST_F(WindowFrame, PictureIsReadOnceAndDrawnIntoItsRectangle)
{
    const JpegPicture &picture = form->Image1->picture();
    EXPECT_EQ(picture.size(), QSize(300, 240));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->repaint();
    // Decoded at the first paint, and never again: the same image each time.
    const qint64 decoded = picture.image().cacheKey();
    for (int i = 0; i < 5; ++i)
        form->repaint();
    EXPECT_EQ(picture.image().cacheKey(), decoded);
    // 24-bit colour, each pixel padded to the 32 bits the window is drawn in.
    EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(form->Image1->pictureRect(), QRect(0, 11, 233, 186));
    EXPECT_EQ(form->Image1->geometry(), QRect(384, 281, 233, 208));

    // The band above the picture shows the window's background.
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixelColor(384 + 100, 281 + 5), form->palette().color(QPalette::Window));
    EXPECT_NE(shot.pixelColor(384 + 100, 292 + 93), form->palette().color(QPalette::Window));
}

// A label paints its caption as a plain QLabel of the same font, colours,
// text and place does: at start, and after a result grows or shrinks.
TEST_F(WindowFrame, LabelsPaintTheirCaptionsAsAPlainLabelWould)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const auto compare = [](TLabel *label) {
        SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + '"');
        QLabel twin(label->parentWidget());
        twin.setTextFormat(Qt::PlainText);
        twin.setMargin(0);
        twin.setIndent(0);
        twin.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        twin.setFont(label->font());
        twin.setPalette(label->palette());
        twin.setText(label->text());
        twin.setGeometry(label->geometry());
        const QImage painted = label->grab().toImage();
        EXPECT_EQ(painted, twin.grab().toImage());
        if (!label->text().trimmed().isEmpty()) {
            QImage blank(painted.size(), painted.format());
            blank.fill(Qt::transparent);
            EXPECT_NE(painted, blank) << "nothing drawn";
        }
    };
    for (TLabel *label : form->findChildren<TLabel *>())
        compare(label);
    for (const char *result : { "1234,56789", "-0,5", "", "0" }) {
        for (TLabel *label : { form->Label3, form->Label13, form->Label30 }) {
            label->setText(QString::fromUtf8(result));
            compare(label);
        }
    }
    // A text given through the base class is drawn too.
    static_cast<QLabel *>(form->Label7)->setText(QStringLiteral("42"));
    compare(form->Label7);
}

// Each panel's etched frame: a one-pixel dark rectangle from the caption's
// middle down, a light one a pixel inside and below it, as two rectangles
// drawn with a one-pixel pen give them; the rest shows the background.
TEST_F(WindowFrame, PanelsHaveAnEtchedFrame)
{
    for (TGroupBox *panel : form->findChildren<TGroupBox *>()) {
        SCOPED_TRACE(panel->objectName().toStdString());
        const QColor window = panel->palette().color(QPalette::Window);
        QImage painted(panel->size(), QImage::Format_RGB32);
        painted.fill(window);
        panel->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);

        QImage expected(panel->size(), QImage::Format_RGB32);
        expected.fill(window);
        {
            QPainter painter(&expected);
            const int line = panel->captionRect().height() / 2;
            const QRect frame(0, line, panel->width() - 1, panel->height() - line - 1);
            painter.setPen(panel->palette().color(QPalette::Mid));
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
            painter.setPen(panel->palette().color(QPalette::Light));
            painter.drawRect(frame.adjusted(1, 1, 0, 0));
        }
        const QRect caption = panel->captionRect();
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (!caption.contains(x, y))
                    differing += painted.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(
            painted.pixel(0, panel->height() - 2), panel->palette().color(QPalette::Mid).rgb());
        EXPECT_EQ(painted.pixel(panel->width() - 1, panel->height() - 1),
            panel->palette().color(QPalette::Light).rgb());
    }
}

// Each panel's caption is painted as QPainter::drawText paints the title
// into the caption's place, on the background: at start, and after the
// title or the font changes. The place is as wide as QFontMetrics measures
// the title.
TEST_F(WindowFrame, PanelsPaintTheirCaptionsAsDrawTextWould)
{
    const auto shot = [](TGroupBox *panel) {
        QImage image(panel->size(), QImage::Format_RGB32);
        image.fill(panel->palette().color(QPalette::Window));
        panel->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    const auto compare = [&](TGroupBox *panel) {
        SCOPED_TRACE(
            panel->objectName().toStdString() + " \"" + panel->title().toStdString() + '"');
        const QRect place = panel->captionRect();
        EXPECT_EQ(place.width(), QFontMetrics(panel->font()).horizontalAdvance(panel->title()));
        const QImage painted = shot(panel);
        const QString title = panel->title();
        panel->setTitle(QString());
        const QImage bare = shot(panel);
        panel->setTitle(title);
        QImage expected = bare;
        {
            QPainter painter(&expected);
            painter.fillRect(place, panel->palette().brush(QPalette::Window));
            painter.setPen(panel->palette().color(QPalette::WindowText));
            painter.setFont(panel->font());
            painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
        }
        EXPECT_EQ(painted, expected);
        EXPECT_NE(painted, bare) << "nothing drawn";
    };
    for (TGroupBox *panel : form->findChildren<TGroupBox *>())
        compare(panel);
    for (const char *title : { "Крепость купажа", "W", "Отбор голов с АС и СС, второй прогон" }) {
        form->GroupBox2->setTitle(QString::fromUtf8(title));
        compare(form->GroupBox2);
    }
    QFont bold = form->GroupBox3->font();
    bold.setBold(true);
    form->GroupBox3->setFont(bold);
    compare(form->GroupBox3);
}

TEST_F(WindowFrame, GlyphStandsLeftOfTheCaptionWithItsBackgroundTransparent)
{
    const QPixmap &glyph = form->BitBtn1->glyph();
    EXPECT_EQ(glyph.size(), QSize(20, 23));
    const QImage mask = glyph.mask().toImage();
    EXPECT_EQ(mask.pixelIndex(0, 22), 0) << "the bottom-left colour shows the face";
    const QRect glyphRect = form->BitBtn1->glyphRect();
    const QRect captionRect = form->BitBtn1->captionRect();
    EXPECT_EQ(captionRect.left() - glyphRect.right() - 1, TBitBtn::kSpacing);
    const QRect content = form->BitBtn1->contentRect();
    // Centred as a pair: equal room left and right, to within the odd pixel.
    EXPECT_LE(
        std::abs((glyphRect.left() - content.left()) - (content.right() - captionRect.right())), 1);
}

// The workbook button's caption is painted as QPainter::drawText paints it
// into the caption's place, over the face and beside the glyph, and the
// place is as large as QFontMetrics measures the caption: at start, and
// after the caption changes.
TEST_F(WindowFrame, TheGlyphButtonPaintsItsCaptionAsDrawTextWould)
{
    TBitBtn *button = form->BitBtn1;
    const auto shot = [button] {
        QImage image(button->size(), QImage::Format_RGB32);
        image.fill(button->palette().color(QPalette::Window));
        button->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    const QPixmap glyph = button->glyph();
    for (const char *caption : { "", "Таблица спиртуозности", "Ж" }) {
        if (*caption)
            button->setText(QString::fromUtf8(caption));
        SCOPED_TRACE(button->text().toStdString());
        const QRect place = button->captionRect();
        EXPECT_EQ(place.size(), button->fontMetrics().size(Qt::TextSingleLine, button->text()));
        const QRect glyphPlace = button->glyphRect();
        const QImage painted = shot();

        // The face alone, then the glyph and the caption as plain Qt draws them.
        const QString text = button->text();
        button->setText(QString());
        button->setGlyph(QImage());
        QImage expected = shot();
        button->setText(text);
        button->setGlyph(glyph.toImage());
        EXPECT_NE(painted, expected) << "nothing drawn";
        {
            QPainter painter(&expected);
            painter.drawPixmap(glyphPlace.topLeft(), glyph);
            painter.setFont(button->font());
            painter.setPen(button->palette().color(QPalette::Active, QPalette::ButtonText));
            painter.drawText(place, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, text);
        }
        EXPECT_EQ(painted, expected);
    }
}

} // namespace
