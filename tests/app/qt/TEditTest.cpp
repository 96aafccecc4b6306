// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

using namespace kvarnel;

namespace {

class EntryField : public WindowTest {
protected:
    // Edit4 with its text "12" and the caret at its end.
    TEdit *prepared()
    {
        TEdit *field = form->Edit4;
        type(field, QStringLiteral("12"));
        field->deselect();
        field->setCursorPosition(2);
        return field;
    }
};

TEST_F(EntryField, AdmitsDigitsCommaAndBackspace)
{
    TEdit *field = prepared();
    QTest::keyClicks(field, QStringLiteral("3,45"));
    EXPECT_EQ(field->text(), QStringLiteral("123,45"));
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("123,4"));
    QTest::keyClick(field, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(field->text(), QStringLiteral("123,45"));
}

TEST_F(EntryField, DropsEveryOtherTypedCharacter)
{
    TEdit *field = prepared();
    QTest::keyClicks(field, QStringLiteral("a.- E+Z/"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    // A Cyrillic letter from a Russian keyboard layout.
    QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ж"));
    QApplication::sendEvent(field, &cyrillic);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(field->cursorPosition(), 2);
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Period,
             Qt::Key_Minus, Qt::Key_Space }) {
        QTest::keyClick(field, key);
        EXPECT_EQ(field->text(), QStringLiteral("12")) << key;
    }
}

// An input method (a Chinese or a compose-key one) commits its text in one
// event: each character passes the key filter all the same.
TEST_F(EntryField, TextCommittedByAnInputMethodIsFilteredToo)
{
    TEdit *field = prepared();
    const struct {
        const char *committed;
        const char *expected;
    } cases[] = { { "x-1.5ж", "1215" }, { "3,4", "123,4" }, { "ab", "12" }, { "\b9", "19" } };
    for (const auto &c : cases) {
        field->setText(QStringLiteral("12"));
        field->setCursorPosition(2);
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QApplication::sendEvent(field, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.committed));
        QApplication::sendEvent(field, &commit);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << c.committed;
        EXPECT_TRUE(field->inputMethodQuery(Qt::ImSurroundingText).toString() == field->text());
    }
}

// One key event can carry several characters (a key held down, a keyboard
// that composes): every one of them passes the filter, not the first alone.
TEST_F(EntryField, AKeyEventWithSeveralCharactersIsFilteredWhole)
{
    TEdit *field = prepared();
    const struct {
        const char *carried;
        const char *expected;
    } cases[] = {
        { "5a.", "125" },
        { "a5", "125" },
        { "55", "1255" },
        { ",x,", "12,," },
        { "ж-7", "127" },
        { "\b9", "19" },
        { "ab.", "12" },
    };
    for (const auto &c : cases) {
        field->setText(QStringLiteral("12"));
        field->setCursorPosition(2);
        const QString text = QString::fromUtf8(c.carried);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text, false,
            static_cast<ushort>(text.size()));
        QApplication::sendEvent(field, &key);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << c.carried;
    }
}

TEST_F(EntryField, SwallowsTheControlCharactersOfShortcuts)
{
    TEdit *field = prepared();
    QApplication::clipboard()->setText(QStringLiteral("999"));
    field->selectAll();
    for (Qt::Key key : { Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_A, Qt::Key_Y }) {
        QTest::keyClick(field, key, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("12")) << key;
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("999")) << key;
    }
    // Ctrl+Backspace is character 127 there, dropped like the rest.
    field->deselect();
    field->setCursorPosition(2);
    QTest::keyClick(field, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
}

TEST_F(EntryField, ControlCharactersAsARealKeyboardSendsThem)
{
    TEdit *field = prepared();
    QApplication::clipboard()->setText(QStringLiteral("999"));
    // On X, Ctrl+V arrives with the text "\x16".
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(field, &press);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    // Ctrl+H is the backspace character there.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier, QString(QChar(8)));
    QApplication::sendEvent(field, &backspace);
    EXPECT_EQ(field->text(), QStringLiteral("1"));
}

TEST_F(EntryField, EditingKeysWorkAsUsual)
{
    TEdit *field = prepared();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClicks(field, QStringLiteral("7"));
    EXPECT_EQ(field->text(), QStringLiteral("72"));
}

TEST_F(EntryField, ClipboardTextIsNotFiltered)
{
    TEdit *field = prepared();
    QApplication::clipboard()->setText(QStringLiteral("x-1.5 "));
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field->text(), QStringLiteral("12x-1.5 "));
    // Ctrl+Insert copies, Shift+Delete cuts.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12x-1.5 "));
    field->setSelection(0, 2);
    QTest::keyClick(field, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(field->text(), QStringLiteral("x-1.5 "));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
}

TEST_F(EntryField, ContextMenuPastesUnfiltered)
{
    TEdit *field = prepared();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QAction *pasteAction = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().contains(QStringLiteral("Paste")))
            pasteAction = action;
    ASSERT_NE(pasteAction, nullptr);
    pasteAction->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("12abc"));
}

TEST_F(EntryField, FocusByKeyboardSelectsAllAndAClickPlacesTheCaret)
{
    // At start the first field has the focus with its text selected.
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    EXPECT_EQ(form->Edit1->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(form->Edit1, QStringLiteral("5"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("5"));

    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    EXPECT_EQ(form->Edit2->selectedText(), QStringLiteral("0"));

    type(form->Edit3, QStringLiteral("123"));
    form->Edit2->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form->Edit3, Qt::LeftButton, {}, QPoint(2, form->Edit3->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit3);
    EXPECT_FALSE(form->Edit3->hasSelectedText());
    QTest::keyClick(form->Edit3, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    EXPECT_EQ(form->Edit3->selectedText(), QStringLiteral("123"));
}

} // namespace
