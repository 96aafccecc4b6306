#pragma once

#include "SeparatorGuard.h"
#include "TForm1.h"

#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// What a modal message box showed before the test closed it.
struct SeenDialog {
    QString objectName;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool applicationModal = false;
    bool mainWindowBlocked = false;
};

// Watches for modal message boxes while a test acts, records each one and
// closes it with a click on its OK button, as a user would.
class DialogWatcher {
public:
    DialogWatcher();
    const std::vector<SeenDialog> &seen() const { return seen_; }
    void clear() { seen_.clear(); }

private:
    void poll();
    QTimer timer_;
    std::vector<SeenDialog> seen_;
};

// The real main window, shown and active, with helpers that act on it
// through real key and mouse events.
class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces a field's text by typing, after the focus arrives by keyboard.
    void type(TEdit *field, const QString &text);
    // Replaces a field's text through the clipboard (Shift+Insert), unfiltered.
    void paste(TEdit *field, const QString &text);
    void click(QAbstractButton *button);

    // The captions of every result label, to see what a click changed.
    QStringList resultCaptions() const;
    QStringList fieldTexts() const;

    // Russian regional settings, as the window starts with them.
    SeparatorGuard comma { u',' };
    std::unique_ptr<TForm1> form;
    DialogWatcher dialogs;
};
