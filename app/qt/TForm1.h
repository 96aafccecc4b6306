// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/ui_TForm1.h"

#include <QWidget>

#include <string>

namespace kvarnel {

// The main window: the three calculator panels, the still-life picture, the
// workbook button and the exit button, as the form TForm1.ui describes them.
// The controls are members under the form's own names (Edit1, Label3, ...).
// The form also gives the window's fixed size (its geometry) and the place
// of its outer top-left corner on the screen (its property outerTopLeft).
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Edit1KeyPress(QObject *Sender, char16_t &Key);
    void Edit2KeyPress(QObject *Sender, char16_t &Key);
    void Button3Click(QObject *Sender);
    void Edit3KeyPress(QObject *Sender, char16_t &Key);
    void Button4Click(QObject *Sender);
    void Edit4KeyPress(QObject *Sender, char16_t &Key);
    void Edit5KeyPress(QObject *Sender, char16_t &Key);
    void Edit6KeyPress(QObject *Sender, char16_t &Key);
    void Button5Click(QObject *Sender);
    void Edit7KeyPress(QObject *Sender, char16_t &Key);
    void Edit9KeyPress(QObject *Sender, char16_t &Key);
    void Edit8KeyPress(QObject *Sender, char16_t &Key);
    void Edit10KeyPress(QObject *Sender, char16_t &Key);
    void BitBtn1Click(QObject *Sender);

    // How the shared click handlers (app/ClickHandlers.h) read and write the controls.
    static std::u16string FieldText(const TEdit *field);
    static void SetCaption(TLabel *label, const std::u16string &caption);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyScreenFonts();
    void loadImages();
    void connectHandlers();
};

} // namespace kvarnel
