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
#include "app/windows/WorkArea.h"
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
        // SS_NOTIFY: the label takes the mouse, for its tooltip.
        return { WC_STATICW, SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0 };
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
    scaleTo(static_cast<int>(GetDpiForWindow(handle_)));
    // At its stored corner, unless that would put part of it beyond the
    // work area of the screen there: then as near to it as fits.
    placeAt(CornerInsideWorkArea(outerTopLeft_, outerSize()));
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

void TForm1::createControls()
{
    std::vector<HWND> created;
    for (const ControlDescription<TForm1Controls> &control : kTForm1Controls) {
        const WindowClassAndStyle kind = StyleOf(control.kind);
        const HWND parent
            = control.parent < 0 ? handle_ : created[static_cast<size_t>(control.parent)];
        DWORD style = WS_CHILD | WS_VISIBLE | kind.style;
        if (control.tabStop)
            style |= WS_TABSTOP;
        // Placed and given its font by scaleTo.
        const HWND window = CreateWindowExW(kind.extendedStyle, kind.className, control.caption,
            style, 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
            Instance(), nullptr);
        created.push_back(window);
        this->*control.handle = window;
        if (control.colour != kWindowTextColour)
            colours_[window] = control.colour;
        switch (control.kind) {
        case ControlKind::TGroupBox:
            ForwardPanelNotices(window);
            break;
        case ControlKind::TButton:
            PressOnEnter(window);
            break;
        case ControlKind::TBitBtn:
            PressOnEnter(window);
            TrackHotGlyphButton(window);
            break;
        default:
            break;
        }
    }
    glyph_ = LoadGlyph();
    picture_.attach(Image1);
    cutCaptions_.attach(handle_);
}

void TForm1::scaleTo(int resolution)
{
    const FormScale scale = MeasureFormScale(kTForm1Form.fontHeight, resolution);
    std::vector<HFONT> fonts;
    const auto makeFont = [&fonts](int height, bool bold) {
        fonts.push_back(CreateWindowFont(height, bold));
        return fonts.back();
    };
    const HFONT windowFont = makeFont(scale.windowFontHeight, false);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);
    for (const ControlDescription<TForm1Controls> &control : kTForm1Controls) {
        const HWND window = this->*control.handle;
        const HFONT font = control.fontHeight == 0
            ? windowFont
            : makeFont(scale.ownFontHeight(control.fontHeight), control.bold);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        const RECT place = scale.rect(control.geometry);
        SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
            place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (control.kind == ControlKind::TLabel)
            fitLabel(window);
    }
    // The old fonts go once no control holds them any more.
    for (HFONT font : fonts_)
        DeleteObject(font);
    fonts_ = std::move(fonts);
    resolution_ = resolution;
    clientSize_ = { scale.length(kTForm1Form.clientWidth), scale.length(kTForm1Form.clientHeight) };
}

SIZE TForm1::outerSize() const
{
    return outerSizeAt(clientSize_, resolution_);
}

SIZE TForm1::outerSizeAt(SIZE client, int resolution) const
{
    // The frame and caption bar at that resolution.
    RECT outer { 0, 0, client.cx, client.cy };
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)),
        FALSE, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE)),
        static_cast<UINT>(resolution));
    return { outer.right - outer.left, outer.bottom - outer.top };
}

void TForm1::placeAt(POINT corner)
{
    SIZE outer = outerSize();
    SetWindowPos(
        handle_, nullptr, corner.x, corner.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame drawn differs from the one computed for the
    // resolution (a system that scales no frames), the client size decides.
    RECT client {};
    GetClientRect(handle_, &client);
    if (client.right != clientSize_.cx || client.bottom != clientSize_.cy) {
        outer.cx += clientSize_.cx - client.right;
        outer.cy += clientSize_.cy - client.bottom;
        SetWindowPos(
            handle_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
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
    case WM_GETDPISCALEDSIZE: {
        // Asked before a move to a screen of another resolution: the size
        // the rule gives there, which Windows then suggests.
        const FormScale scale = MeasureFormScale(kTForm1Form.fontHeight, static_cast<int>(wParam));
        *reinterpret_cast<SIZE *>(lParam) = outerSizeAt(
            { scale.length(kTForm1Form.clientWidth), scale.length(kTForm1Form.clientHeight) },
            static_cast<int>(wParam));
        return TRUE;
    }
    case WM_DPICHANGED: {
        // Moved to a screen of another resolution: the fonts and controls
        // scaled afresh by the same rule, the window at the corner Windows
        // suggests, its size the rule's (which it suggests too, asked by
        // WM_GETDPISCALEDSIZE; a suggestion scaled by the resolution alone
        // would differ from the rule, which scales by the font's text height).
        const auto &suggested = *reinterpret_cast<const RECT *>(lParam);
        scaleTo(HIWORD(wParam));
        placeAt({ suggested.left, suggested.top });
        InvalidateRect(handle_, nullptr, TRUE);
        return 0;
    }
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
    fitLabel(label);
    InvalidateRect(label, nullptr, TRUE);
}

void TForm1::fitLabel(HWND label)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
    const SIZE size
        = TextExtent(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), text);
    SetWindowPos(
        label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    cutCaptions_.update(label, text);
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
