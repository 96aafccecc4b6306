// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include <functional>

namespace kvarnel {

// A single-line entry field whose typed characters pass a key-press handler
// before the field acts on them; the handler may replace a character with 0
// to drop the key; so does each character that an input method commits.
// Text from the clipboard is not typed and is not filtered.
// The whole text is selected when the focus arrives other than by the mouse.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    using KeyPressHandler = std::function<void(QObject *sender, char16_t &key)>;

    explicit TEdit(QWidget *parent = nullptr);

    void setOnKeyPress(KeyPressHandler handler) { onKeyPress_ = std::move(handler); }

    // The character a key press produces as a Windows keyboard delivers it
    // (Ctrl with a letter gives its control character, Enter a carriage
    // return), or 0 when it produces none (arrows, Delete, Insert, function
    // keys).
    static char16_t TypedCharacter(const QKeyEvent &event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The characters of `typed` that the key-press handler lets through.
    QString admitted(const QString &typed);
    // Acts on admitted characters as on typed keys: backspace deletes,
    // anything else is inserted.
    void enter(const QString &admittedText);

    KeyPressHandler onKeyPress_;
    bool hadFocus_ = false;
};

} // namespace kvarnel
