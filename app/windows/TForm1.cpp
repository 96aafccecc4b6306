// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/TForm1.h"

#include "app/ClickHandlers.h"
#include "app/EventDispatch.h"
#include "app/RegionalSettingsChange.h"
#include "app/YieldTableLauncher.h"
#include "app/windows/FormScale.h"
#include "app/windows/RegionalSettings.h"
#include "app/windows/TBitBtn.h"
#include "app/windows/TEdit.h"
#include "app/windows/TGroupBox.h"
#include "numbers/NumericKeyFilter.h"

#include <commctrl.h>

namespace kvarnel {

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

void RegisterFormClass()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.hInstance = Instance();
    windowClass.lpszClassName = kFormClass;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpfnWndProc = DefWindowProcW;
    RegisterClassExW(&windowClass);
}

struct WindowClassAndStyle {
    const wchar_t *className;
    DWORD style;
    DWORD extendedStyle;
};

WindowClassAndStyle StyleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TGroupBox:
        return { WC_BUTTONW, BS_GROUPBOX, WS_EX_CONTROLPARENT };
    case ControlKind::TLabel:
        return { WC_STATICW, SS_LEFT | SS_NOPREFIX, 0 };
    case ControlKind::TEdit:
        return { WC_EDITW, ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE };
    case ControlKind::TButton:
        return { WC_BUTTONW, BS_PUSHBUTTON, 0 };
    case ControlKind::TBitBtn:
        return { WC_BUTTONW, BS_OWNERDRAW, 0 };
    case ControlKind::TImage:
        return { TImage::ClassName(), 0, 0 };
    }
    return { WC_STATICW, 0, 0 };
}

} // namespace

TForm1::TForm1(HWND application)
{
    RegisterFormClass();
    const FormDescription &form = kTForm1Form;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    const DWORD extendedStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
    handle_ = CreateWindowExW(extendedStyle, kFormClass, form.caption, style, form.outerLeft,
        form.outerTop, 0, 0, application, nullptr, Instance(), nullptr);
    outerTopLeft_ = { form.outerLeft, form.outerTop };
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::WindowProcedure));
    // The window's own large icon, 48 pixels; the tool window's caption shows none.
    windowIcon_ = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, 48, 48, 0));
    SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon_));
    createControls();
    connectHandlers();
}

TForm1::~TForm1()
{
    if (handle_) {
        ShowWindow(handle_, SW_HIDE);
        DestroyWindow(handle_);
    }
    for (HFONT font : fonts_)
        DeleteObject(font);
    if (glyph_)
        DeleteObject(glyph_);
    if (windowIcon_)
        DestroyIcon(windowIcon_);
}

HFONT TForm1::makeFont(int height, bool bold)
{
    const HFONT font = CreateWindowFont(height, bold);
    fonts_.push_back(font);
    return font;
}

void TForm1::createControls()
{
    const FormScale scale = MeasureFormScale(kTForm1Form.fontHeight);
    const HFONT windowFont = makeFont(scale.windowFontHeight, false);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);

    // The client size, then the outer size around it, with the corner kept.
    RECT outer { 0, 0, scale.length(kTForm1Form.clientWidth),
        scale.length(kTForm1Form.clientHeight) };
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE)));
    SetWindowPos(handle_, nullptr, outerTopLeft_.x, outerTopLeft_.y, outer.right - outer.left,
        outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);

    std::vector<HWND> created;
    for (const ControlDescription<TForm1Controls> &control : kTForm1Controls) {
        const WindowClassAndStyle kind = StyleOf(control.kind);
        const HWND parent
            = control.parent < 0 ? handle_ : created[static_cast<size_t>(control.parent)];
        const RECT place = scale.rect(control.geometry);
        DWORD style = WS_CHILD | WS_VISIBLE | kind.style;
        if (control.tabStop)
            style |= WS_TABSTOP;
        const HWND window = CreateWindowExW(kind.extendedStyle, kind.className, control.caption,
            style, place.left, place.top, place.right - place.left, place.bottom - place.top,
            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), Instance(), nullptr);
        created.push_back(window);
        this->*control.handle = window;

        const HFONT font = control.fontHeight == 0
            ? windowFont
            : makeFont(scale.ownFontHeight(control.fontHeight), control.bold);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (control.colour != kWindowTextColour)
            colours_[window] = control.colour;
        switch (control.kind) {
        case ControlKind::TGroupBox:
            ForwardPanelNotices(window);
            break;
        case ControlKind::TLabel:
            SetCaption(
                window, std::u16string(control.caption, control.caption + wcslen(control.caption)));
            break;
        case ControlKind::TButton:
        case ControlKind::TBitBtn:
            PressOnEnter(window);
            break;
        default:
            break;
        }
    }
    glyph_ = LoadGlyph();
    picture_.attach(Image1);
}

void TForm1::connectHandlers()
{
    clicks_ = { { Button1, &TForm1::Button1Click }, { Button2, &TForm1::Button2Click },
        { Button3, &TForm1::Button3Click }, { Button4, &TForm1::Button4Click },
        { Button5, &TForm1::Button5Click }, { BitBtn1, &TForm1::BitBtn1Click } };
    keyPresses_ = { { Edit1, &TForm1::Edit1KeyPress }, { Edit2, &TForm1::Edit2KeyPress },
        { Edit3, &TForm1::Edit3KeyPress }, { Edit4, &TForm1::Edit4KeyPress },
        { Edit5, &TForm1::Edit5KeyPress }, { Edit6, &TForm1::Edit6KeyPress },
        { Edit7, &TForm1::Edit7KeyPress }, { Edit8, &TForm1::Edit8KeyPress },
        { Edit9, &TForm1::Edit9KeyPress }, { Edit10, &TForm1::Edit10KeyPress } };
    for (const auto &[field, handler] : keyPresses_) {
        FilterTypedCharacters(field, [this, handler = handler](HWND sender, char16_t &key) {
            (this->*handler)(sender, key);
        });
    }
}

void TForm1::Show()
{
    ShowWindow(handle_, SW_SHOW);
    SetForegroundWindow(handle_);
    SetActiveWindow(handle_);
    activeControl_ = Edit1;
    SetFocus(Edit1);
    SendMessageW(Edit1, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK TForm1::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->onMessage(message, wParam, lParam);
}

LRESULT TForm1::colourControl(HWND control, HDC dc)
{
    const auto colour = colours_.find(control);
    SetTextColor(dc, colour == colours_.end() ? GetSysColor(COLOR_WINDOWTEXT) : colour->second);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const auto control = reinterpret_cast<HWND>(lParam);
        const auto click = clicks_.find(control);
        if (HIWORD(wParam) == BN_CLICKED && click != clicks_.end()) {
            Dispatch([&] { (this->*click->second)(control); });
            return 0;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
        return colourControl(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.hwndItem == BitBtn1) {
            const auto colour = colours_.find(BitBtn1);
            DrawGlyphButton(item, glyph_,
                colour == colours_.end() ? GetSysColor(COLOR_BTNTEXT) : colour->second);
            return TRUE;
        }
        break;
    }
    case WM_ACTIVATE:
        // As a dialog does: the focus leaves with the window and comes back
        // to the control that had it, whoever activates the window.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(handle_, focus))
                activeControl_ = focus;
        } else if (activeControl_ && IsWindow(activeControl_)) {
            SetFocus(activeControl_);
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
        if (NamesRegionalSettings(reinterpret_cast<const char16_t *>(lParam)))
            ReadRegionalSettings();
        break;
    case WM_CLOSE:
        // Nothing can refuse; the window stays until the loop has ended.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

std::u16string TForm1::FieldText(HWND field)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return std::u16string(text.begin(), text.end());
}

void TForm1::SetCaption(HWND label, const std::u16string &caption)
{
    const std::wstring text(caption.begin(), caption.end());
    SetWindowTextW(label, text.c_str());
    const SIZE size
        = TextExtent(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), text);
    SetWindowPos(
        label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, TRUE);
}

void TForm1::Button1Click(HWND)
{
    HeadsCutClick(*this);
}

void TForm1::Button2Click(HWND)
{
    SendMessageW(handle_, WM_CLOSE, 0, 0);
}

void TForm1::Button3Click(HWND)
{
    RawSpiritHeadsClick(*this);
}

void TForm1::Button4Click(HWND)
{
    DilutionClick(*this);
}

void TForm1::Button5Click(HWND)
{
    BlendStrengthClick(*this);
}

void TForm1::BitBtn1Click(HWND)
{
    YieldTableLauncher();
}

void TForm1::Edit1KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit2KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit3KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit4KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit5KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit6KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit7KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit8KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit9KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

void TForm1::Edit10KeyPress(HWND, char16_t &Key)
{
    NumericKeyFilter(Key);
}

} // namespace kvarnel
