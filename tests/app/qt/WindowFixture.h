// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/TForm1.h"
#include "support/DialogWatcher.h"
#include "support/SeparatorGuard.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The real main window, shown and active, with helpers that act on it
// through real key and mouse events.
class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces a field's text by typing, after the focus arrives by keyboard.
    void type(kvarnel::TEdit *field, const QString &text);
    // Replaces a field's text through the clipboard (Shift+Insert), unfiltered.
    void paste(kvarnel::TEdit *field, const QString &text);
    void click(QAbstractButton *button);

    // The captions of every result label, to see what a click changed.
    QStringList resultCaptions() const;
    QStringList fieldTexts() const;

    // Russian regional settings, as the window starts with them.
    SeparatorGuard comma { u',' };
    std::unique_ptr<kvarnel::TForm1> form;
    DialogWatcher dialogs;
};
