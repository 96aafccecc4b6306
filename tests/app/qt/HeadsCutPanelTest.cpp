// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "support/WorkedExamples.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

class HeadsCutPanel : public WindowTest { };

// One worked example for each button shows its fields and labels wired;
// the examples in full are the calculators' tests (tests/calc/).
TEST_F(HeadsCutPanel, AWorkedExampleOfTheAbsoluteAlcoholButton)
{
    const worked::HeadsCut &c = worked::kHeadsCut[2];
    type(form->Edit1, QString::fromUtf8(c.volume));
    type(form->Edit2, QString::fromUtf8(c.strength));
    click(form->Button1);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8(c.alcohol) + QString::fromUtf8("  лит."));
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8(c.heads) + QString::fromUtf8("  мл."));
    EXPECT_EQ(form->Label7->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.seen().empty());
}

TEST_F(HeadsCutPanel, AWorkedExampleOfTheSugarButton)
{
    const worked::RawSpirit &c = worked::kRawSpirit[1];
    type(form->Edit3, QString::fromUtf8(c.sugar));
    click(form->Button3);
    EXPECT_EQ(form->Label7->text(), QString::fromUtf8(c.heads) + QString::fromUtf8("  мл."));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("0"));
}

TEST_F(HeadsCutPanel, TheStartingZerosGiveZeros)
{
    click(form->Button1);
    click(form->Button3);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("0  лит."));
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8("0  мл."));
    EXPECT_EQ(form->Label7->text(), QString::fromUtf8("0  мл."));
}

TEST_F(HeadsCutPanel, AnEmptyFieldShowsTheMissingDataMessageAndReadsNothing)
{
    type(form->Edit1, QStringLiteral("10"));
    type(form->Edit2, QStringLiteral("40"));
    click(form->Button1);
    const QStringList before = resultCaptions();

    type(form->Edit1, QString());
    paste(form->Edit2, QStringLiteral("x")); // unreadable, but never read
    click(form->Button1);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    const SeenDialog &box = dialogs.seen().front();
    EXPECT_EQ(box.objectName, QStringLiteral("MissingDataMessage"));
    EXPECT_EQ(box.text, QString::fromUtf8("Введи данные!"));
    EXPECT_EQ(box.title, QString::fromUtf8("КВАРНЕЛ!"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QStringList { QStringLiteral("OK") });
    EXPECT_TRUE(box.applicationModal);
    EXPECT_EQ(resultCaptions(), before);

    type(form->Edit3, QString());
    click(form->Button3);
    EXPECT_EQ(dialogs.seen().size(), 2u);
    EXPECT_EQ(resultCaptions(), before);
}

TEST_F(HeadsCutPanel, AnUnreadableFieldShowsItsConversionErrorAndChangesNoLabel)
{
    type(form->Edit1, QStringLiteral("10"));
    type(form->Edit2, QStringLiteral("40"));
    click(form->Button1);
    const QStringList before = resultCaptions();

    // A reader's failure and a formula's, each with a full stop added; every
    // failure of the button is tests/calc/FieldCalculationsTest.cpp's.
    struct {
        const char *volume, *strength, *message;
    } const cases[] = {
        { "1,2,3", "40,5", "'1,2,3' is not a valid floating point value." },
        { "1E1000", "40", "Floating point overflow." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.clear();
        paste(form->Edit1, QString::fromUtf8(c.volume));
        paste(form->Edit2, QString::fromUtf8(c.strength));
        click(form->Button1);
        ASSERT_EQ(dialogs.seen().size(), 1u);
        const SeenDialog &dialog = dialogs.seen().front();
        EXPECT_EQ(dialog.objectName, QStringLiteral("ErrorDialog"));
        EXPECT_EQ(dialog.text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialog.title, QStringLiteral("gui_tests"));
        EXPECT_EQ(dialog.icon, QMessageBox::Critical);
        EXPECT_EQ(dialog.buttons, QStringList { QStringLiteral("OK") });
        EXPECT_TRUE(dialog.applicationModal);
        EXPECT_EQ(resultCaptions(), before);
    }
}

TEST_F(HeadsCutPanel, AfterAFailureTheNextCalculationIsNormal)
{
    paste(form->Edit1, QStringLiteral("1E1000"));
    click(form->Button1);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    type(form->Edit1, QStringLiteral("2,5"));
    type(form->Edit2, QStringLiteral("96"));
    click(form->Button1);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("2,4  лит."));
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8("120  мл."));
    EXPECT_EQ(dialogs.seen().size(), 1u);
    // No handler ever writes a field.
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("2,5"));
}

TEST_F(HeadsCutPanel, ButtonsArePressedBySpaceAndEnter)
{
    type(form->Edit3, QStringLiteral("6"));
    form->Button3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Button3, Qt::Key_Space);
    EXPECT_EQ(form->Label7->text(), QString::fromUtf8("300  мл."));
    type(form->Edit3, QStringLiteral("2"));
    form->Button3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Button3, Qt::Key_Return);
    EXPECT_EQ(form->Label7->text(), QString::fromUtf8("100  мл."));
}

TEST_F(HeadsCutPanel, ALongResultGrowsToTheRightAndIsCutAtThePanelEdge)
{
    type(form->Edit1, QStringLiteral("1"));
    type(form->Edit2, QStringLiteral("7"));
    paste(form->Edit1, QStringLiteral("1,23456789012345E300"));
    click(form->Button1);
    EXPECT_EQ(form->Label3->pos(), QPoint(296, 58));
    EXPECT_GT(form->Label3->geometry().right(), form->GroupBox1->width());
    EXPECT_EQ(form->Label3->height(), QFontMetrics(form->Label3->font()).height());
}

// A result too long for the room up to the panel's edge is cut there, and
// the label's tooltip shows it whole; one that fits has no tooltip.
TEST_F(HeadsCutPanel, AResultCutAtThePanelsEdgeIsWholeInItsTooltip)
{
    type(form->Edit1, QStringLiteral("1,23456789"));
    type(form->Edit2, QStringLiteral("40"));
    click(form->Button1);
    kvarnel::TLabel *label = form->Label3;
    ASSERT_GE(label->geometry().right(), form->GroupBox1->width()) << "the result fits";
    EXPECT_EQ(label->toolTip(), label->text());

    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), label->text());
    QToolTip::hideText();

    type(form->Edit1, QStringLiteral("1"));
    click(form->Button1);
    EXPECT_EQ(label->text(), QString::fromUtf8("0,4  лит."));
    EXPECT_TRUE(label->toolTip().isEmpty());
}

} // namespace
