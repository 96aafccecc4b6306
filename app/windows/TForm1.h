// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/CutCaptionTips.h"
#include "app/windows/TForm1Controls.h"
#include "app/windows/TImage.h"

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace kvarnel {

// The main window of the Windows front end: the controls of the form
// description (app/TForm1.ui, through the generated TForm1Controls.h) as
// Windows controls under the form's names, scaled to the screen, with the
// same handlers as the Qt front end's TForm1.
class TForm1 : public TForm1Controls {
public:
    // Creates the window, hidden, owned by the application's taskbar window.
    explicit TForm1(HWND application);
    ~TForm1();
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    HWND Handle() const { return handle_; }
    // Shows the window at its place and gives Edit1 the focus, its text selected.
    void Show();

    void Button1Click(HWND Sender);
    void Button2Click(HWND Sender);
    void Edit1KeyPress(HWND Sender, char16_t &Key);
    void Edit2KeyPress(HWND Sender, char16_t &Key);
    void Button3Click(HWND Sender);
    void Edit3KeyPress(HWND Sender, char16_t &Key);
    void Button4Click(HWND Sender);
    void Edit4KeyPress(HWND Sender, char16_t &Key);
    void Edit5KeyPress(HWND Sender, char16_t &Key);
    void Edit6KeyPress(HWND Sender, char16_t &Key);
    void Button5Click(HWND Sender);
    void Edit7KeyPress(HWND Sender, char16_t &Key);
    void Edit9KeyPress(HWND Sender, char16_t &Key);
    void Edit8KeyPress(HWND Sender, char16_t &Key);
    void Edit10KeyPress(HWND Sender, char16_t &Key);
    void BitBtn1Click(HWND Sender);

    // How the shared click handlers (app/ClickHandlers.h) read and write the controls.
    static std::u16string FieldText(HWND field);
    // Sets a label's caption; the label sizes itself to it, keeping its left
    // edge, and a caption cut at its panel's edge is the label's tooltip.
    void SetCaption(HWND label, const std::u16string &caption);

private:
    using ClickHandler = void (TForm1::*)(HWND);
    using KeyPressHandler = void (TForm1::*)(HWND, char16_t &);

    static LRESULT CALLBACK WindowProcedure(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    // Fonts, places and client size at `resolution` pixels per inch.
    void scaleTo(int resolution);
    SIZE outerSize() const;
    SIZE outerSizeAt(SIZE client, int resolution) const;
    void placeAt(POINT corner);
    void fitLabel(HWND label);
    void connectHandlers();
    LRESULT colourControl(HWND control, HDC dc);

    HWND handle_ = nullptr;
    POINT outerTopLeft_ {};
    HWND activeControl_ = nullptr; // the control that gets the focus when the window is activated
    int resolution_ = 96;
    SIZE clientSize_ {};
    std::vector<HFONT> fonts_;
    std::unordered_map<HWND, COLORREF> colours_;
    std::unordered_map<HWND, ClickHandler> clicks_;
    std::unordered_map<HWND, KeyPressHandler> keyPresses_;
    HBITMAP glyph_ = nullptr;
    HICON windowIcon_ = nullptr;
    TImage picture_;
    CutCaptionTips cutCaptions_;
};

} // namespace kvarnel
