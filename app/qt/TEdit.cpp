// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/TEdit.h"

#include "app/qt/FieldPanelStyle.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace kvarnel {

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setStyle(FieldPanelStyle::shared());
}

char16_t TEdit::TypedCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (event.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return 0; // editing keys, not characters (X sends "\x7f" for Delete)
    case Qt::Key_Backspace:
        return modifiers & Qt::ControlModifier ? u'\x7f' : u'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Escape:
        return u'\x1b';
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t first = text.at(0).unicode();
    if (modifiers & Qt::ControlModifier) {
        // X gives Ctrl+V as "\x16", a synthesised event as "v": both are the
        // control character.
        if (first < 0x20)
            return first;
        if ((first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z'))
            return static_cast<char16_t>(first & 0x1F);
        if (first >= u'[' && first <= u'_')
            return static_cast<char16_t>(first & 0x1F);
        return 0;
    }
    return first;
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    const char16_t typed = TypedCharacter(*event);
    if (typed == 0) {
        QLineEdit::keyPressEvent(event); // arrows, Home, End, Delete, clipboard keys
        return;
    }
    // One key can deliver several characters (an input method, a repeat).
    QString text = event->text();
    if (text.size() <= 1 || (event->modifiers() & Qt::ControlModifier))
        text = QString(QChar(typed));
    const QString passed = admitted(text);
    event->accept();
    enter(passed);
}

// An input method's committed text is typed text, a character at a time.
void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString passed = admitted(event->commitString());
    const bool plain = !passed.contains(u'\b');
    if (plain && passed == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition ends as the input method says, with only what passed;
    // a backspace among it deletes, as the key does.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(
        plain ? passed : QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
    if (!plain)
        enter(passed);
}

QString TEdit::admitted(const QString &typed)
{
    QString passed;
    for (QChar c : typed) {
        char16_t key = c.unicode();
        if (onKeyPress_)
            onKeyPress_(this, key);
        if (key != 0)
            passed += QChar(key);
    }
    return passed;
}

void TEdit::enter(const QString &admittedText)
{
    for (QChar c : admittedText) {
        if (c == u'\b')
            backspace();
        else
            insert(QString(c));
    }
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    // The window's first activation gives the first field the focus: select
    // it too, so typing replaces the initial "0". A later reactivation keeps
    // the selection the field had.
    const bool atStart = reason == Qt::ActiveWindowFocusReason && !hadFocus_;
    if (byKeyboard || atStart)
        selectAll();
    hadFocus_ = true;
}

} // namespace kvarnel
