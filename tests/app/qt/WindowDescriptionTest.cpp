// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "support/WindowControls.h"

#include <QFontInfo>
#include <QFontMetrics>

using namespace kvarnel;

namespace {

using window_controls::Control;
using window_controls::kControls;

QColor ColourOf(const Control &control)
{
    if (control.colour == window_controls::kWindowText)
        return QColor();
    return QColor(
        (control.colour >> 16) & 0xFF, (control.colour >> 8) & 0xFF, control.colour & 0xFF);
}

QString CaptionOf(QWidget *widget)
{
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return {};
}

class WindowDescription : public WindowTest { };

TEST_F(WindowDescription, HoldsEveryControlAsDescribed)
{
    for (const Control &c : kControls) {
        SCOPED_TRACE(c.name);
        auto *widget = form->findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        // Each class of the description has a class of the same name, in
        // the program's namespace.
        EXPECT_EQ(
            std::string(widget->metaObject()->className()), std::string("kvarnel::") + c.kind);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        EXPECT_EQ(widget->pos(), QPoint(c.left, c.top));
        if (qobject_cast<QLabel *>(widget)) {
            // A label sizes itself to its text in its own font.
            const QFontMetrics metrics(widget->font());
            EXPECT_EQ(widget->size(),
                QSize(metrics.horizontalAdvance(CaptionOf(widget)), metrics.height()));
        } else {
            EXPECT_EQ(widget->size(), QSize(c.width, c.height));
        }
        if (c.caption) {
            EXPECT_EQ(CaptionOf(widget), QString::fromStdU16String(c.caption));
        }
        EXPECT_EQ(widget->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(widget->font().bold(), c.bold);
        const QPalette::ColorRole role
            = qobject_cast<QAbstractButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText;
        const QColor expected = ColourOf(c).isValid() ? ColourOf(c) : form->palette().color(role);
        EXPECT_EQ(widget->palette().color(QPalette::Active, role), expected);
        EXPECT_EQ(widget->palette().color(QPalette::Inactive, role), expected);
    }
}

// The form's controls by their names, each once: Edit1 to Edit10, Label1 to
// Label39, Button1 to Button5, BitBtn1, GroupBox1 to GroupBox3 and Image1,
// in the description and in the window, and nothing else in the window.
TEST_F(WindowDescription, HoldsTheFormsControlsAndNothingElse)
{
    QStringList names;
    const std::pair<const char *, int> kinds[] = { { "Edit", 10 }, { "Label", 39 }, { "Button", 5 },
        { "BitBtn", 1 }, { "GroupBox", 3 }, { "Image", 1 } };
    for (const auto &[kind, last] : kinds)
        for (int number = 1; number <= last; ++number)
            names << QString::fromLatin1(kind) + QString::number(number);
    names.sort();

    QStringList described;
    for (const Control &c : kControls)
        described << QString::fromLatin1(c.name);
    described.sort();
    EXPECT_EQ(described, names);

    QStringList inTheWindow;
    for (QWidget *child : form->findChildren<QWidget *>()) {
        if (qobject_cast<TLabel *>(child) || qobject_cast<TEdit *>(child)
            || qobject_cast<QAbstractButton *>(child) || qobject_cast<QGroupBox *>(child)
            || qobject_cast<TImage *>(child))
            inTheWindow << child->objectName();
    }
    inTheWindow.sort();
    EXPECT_EQ(inTheWindow, names);
}

TEST_F(WindowDescription, UsesTheWindowFontWithCyrillicAtThirteenPixels)
{
    const QFont font = form->font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(QFontMetrics(font).height(), 13);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(u'Ж')));
}

TEST_F(WindowDescription, CalculateButtonsSpellTheirFourthLetterInLatin)
{
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(form->Button1),
             static_cast<QAbstractButton *>(form->Button3),
             static_cast<QAbstractButton *>(form->Button4),
             static_cast<QAbstractButton *>(form->Button5) }) {
        const QString caption = button->text();
        ASSERT_GE(caption.size(), 10);
        EXPECT_EQ(caption.at(2).unicode(), 0x0441) << caption.toStdString(); // Cyrillic с
        EXPECT_EQ(caption.at(3).unicode(), 0x0063) << caption.toStdString(); // Latin c
    }
}

TEST_F(WindowDescription, DegreeMarksUseTheCyrillicOAboveAndTheLatinOBelow)
{
    for (TLabel *label : { form->Label18, form->Label20, form->Label22 })
        EXPECT_EQ(label->text(), QString(QChar(0x043E)));
    for (TLabel *label : { form->Label38, form->Label39 })
        EXPECT_EQ(label->text(), QString(QChar(0x006F)));
    for (TLabel *label :
        { form->Label17, form->Label19, form->Label21, form->Label36, form->Label37 })
        EXPECT_EQ(label->text(), QString(QChar(0x0421)));
    // The o stands 8 pixels right of and 8 above its С.
    EXPECT_EQ(form->Label18->pos() - form->Label17->pos(), QPoint(8, -8));
    EXPECT_EQ(form->Label39->pos() - form->Label37->pos(), QPoint(8, -8));
}

TEST_F(WindowDescription, NoHeadingRunsIntoItsResult)
{
    const std::pair<TLabel *, TLabel *> pairs[] = {
        { form->Label31, form->Label3 },
        { form->Label32, form->Label4 },
        { form->Label33, form->Label7 },
        { form->Label11, form->Label13 },
        { form->Label12, form->Label14 },
        { form->Label29, form->Label30 },
    };
    for (const auto &[heading, result] : pairs)
        EXPECT_LT(heading->geometry().right(), result->geometry().left())
            << heading->objectName().toStdString();
    // No caption is cut by its control or panel.
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        EXPECT_LE(
            QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
    for (TGroupBox *panel : form->findChildren<TGroupBox *>())
        EXPECT_LE(panel->captionRect().right(), panel->width() - 1)
            << panel->objectName().toStdString();
}

TEST_F(WindowDescription, TheMainWindowIsLaidOutInPixels)
{
    EXPECT_EQ(form->size(), QSize(632, 541));
    EXPECT_EQ(form->minimumSize(), QSize(632, 541));
    EXPECT_EQ(form->maximumSize(), QSize(632, 541));
    EXPECT_EQ(form->windowTitle(), QString(54, u' ') + QString::fromUtf8("Кварнел 1.0.(2015)"));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), QList<QSize> { QSize(32, 32) });
}

} // namespace
