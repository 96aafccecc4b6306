// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a running installer or uninstaller (installer_pages.cpp puts
// it there; KVARNEL_PAGES_UNINSTALLER set for an uninstaller): goes through
// its pages as a user does, pressing Next on each (and OK in each message
// box that comes up), and measures every
// visible control of each page in the installer's own process, with the
// control's own font: its text must fit inside it (wrapped where the control
// wraps), no control may run past its parent, the components list must show
// every name whole with no scroll bar, and each component must have a
// description that fits its box. What does not fit is written to the file
// KVARNEL_PAGES_LOG names; the installer then ends with status 0 when all
// fitted at the resolution KVARNEL_PAGES_RESOLUTION, 1 when something did
// not, 3 when the pages did not come.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int gFailures = 0;
std::wstring gPage;

void Report(const std::wstring &line)
{
    wchar_t path[MAX_PATH + 1] = {};
    if (GetEnvironmentVariableW(L"KVARNEL_PAGES_LOG", path, MAX_PATH + 1) == 0)
        return;
    const std::wstring whole = line + L"\n";
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, whole.data(), static_cast<int>(whole.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, whole.data(), static_cast<int>(whole.size()), bytes.data(),
        size, nullptr, nullptr);
    if (FILE *log = _wfopen(path, L"ab")) {
        std::fwrite(bytes.data(), 1, bytes.size(), log);
        std::fclose(log);
    }
}

void Fail(const std::wstring &what)
{
    ++gFailures;
    Report(L"does not fit, page «" + gPage + L"»: " + what);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// What a button shows: its text without the mnemonic marks.
std::wstring Shown(const std::wstring &text)
{
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

struct Measure {
    explicit Measure(HWND window)
        : window_(window)
        , dc_(GetDC(window))
    {
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        previous_ = SelectObject(dc_, font ? font : GetStockObject(SYSTEM_FONT));
    }
    ~Measure()
    {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    Measure(const Measure &) = delete;
    Measure &operator=(const Measure &) = delete;

    // The room the text takes, wrapped within `width` when `wrap`.
    RECT need(const std::wstring &text, int width, bool wrap, bool prefix) const
    {
        RECT room { 0, 0, width, 0 };
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &room,
            DT_CALCRECT | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE)
                | (prefix ? 0 : DT_NOPREFIX));
        return room;
    }
    int scaled(int pixels) const { return MulDiv(pixels, GetDeviceCaps(dc_, LOGPIXELSX), 96); }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

std::wstring Describe(HWND control)
{
    return ClassOf(control) + L" " + std::to_wstring(GetDlgCtrlID(control)) + L" «"
        + TextOf(control) + L"»";
}

void CheckText(HWND control)
{
    const std::wstring type = ClassOf(control);
    const std::wstring text = TextOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    RECT client;
    GetClientRect(control, &client);
    const Measure measure(control);
    if (type == L"Static" && !text.empty()) {
        const LONG kind = style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_SIMPLE
            && kind != SS_LEFTNOWORDWRAP)
            return;
        const bool wrap = kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP;
        const RECT need = measure.need(text, client.right, wrap, !(style & SS_NOPREFIX));
        if (need.right > client.right || need.bottom > client.bottom)
            Fail(Describe(control) + L": needs " + std::to_wstring(need.right) + L"×"
                + std::to_wstring(need.bottom) + L", has " + std::to_wstring(client.right) + L"×"
                + std::to_wstring(client.bottom));
    } else if (type == L"Button" && !text.empty()) {
        const LONG kind = style & BS_TYPEMASK;
        int room = client.right - measure.scaled(8); // a push button's edges
        if (kind == BS_GROUPBOX)
            room = client.right - measure.scaled(16);
        else if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON
            || kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE)
            room = client.right - measure.scaled(13 + 4); // the box and its gap
        const bool wrap = (style & BS_MULTILINE) != 0;
        const RECT need = measure.need(Shown(text), room, wrap, false);
        if (need.right > room || (kind != BS_GROUPBOX && need.bottom > client.bottom))
            Fail(Describe(control) + L": needs " + std::to_wstring(need.right) + L", has "
                + std::to_wstring(room));
    }
}

void CheckTree(HWND tree)
{
    const LONG style = GetWindowLongW(tree, GWL_STYLE);
    if (style & WS_HSCROLL)
        Fail(L"the components list has a horizontal scroll bar");
    if (style & WS_VSCROLL)
        Fail(L"the components list has a vertical scroll bar");
    RECT client;
    GetClientRect(tree, &client);
    for (HTREEITEM item = TreeView_GetRoot(tree); item;
         item = TreeView_GetNextVisible(tree, item)) {
        RECT text {}; // TreeView_GetItemRect puts the item into it
        wchar_t name[256] = {};
        TVITEMW entry {};
        entry.mask = TVIF_TEXT;
        entry.hItem = item;
        entry.pszText = name;
        entry.cchTextMax = 256;
        TreeView_GetItem(tree, &entry);
        if (!TreeView_GetItemRect(tree, item, &text, TRUE))
            Fail(L"component «" + std::wstring(name) + L"» has no place in the list");
        else if (text.right > client.right || text.bottom > client.bottom)
            Fail(L"component «" + std::wstring(name) + L"» ends at " + std::to_wstring(text.right)
                + L" in a list " + std::to_wstring(client.right) + L" wide");
    }
}

void CheckWindow(HWND parent)
{
    RECT inside;
    GetClientRect(parent, &inside);
    for (HWND control = GetWindow(parent, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control))
            continue;
        // The etched lines without text may run to the window's edges and
        // past them, as they are drawn.
        RECT place;
        GetWindowRect(control, &place);
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&place), 2);
        if (!TextOf(control).empty()
            && (place.left < inside.left || place.top < inside.top || place.right > inside.right
                || place.bottom > inside.bottom))
            Fail(Describe(control) + L" runs past its window");
        const std::wstring type = ClassOf(control);
        if (type == L"SysTreeView32")
            CheckTree(control);
        else
            CheckText(control);
        CheckWindow(control);
    }
}

template <typename Condition> bool WaitFor(Condition condition)
{
    for (int i = 0; i < 2400; ++i) { // two minutes
        if (condition())
            return true;
        Sleep(50);
    }
    return false;
}

HWND gMain = nullptr;

BOOL CALLBACK FindMain(HWND window, LPARAM)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window)
        && ClassOf(window) == L"#32770") {
        gMain = window;
        return FALSE;
    }
    return TRUE;
}

HWND ChildOfClass(HWND parent, const wchar_t *type)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && ClassOf(child) == type)
            return child;
    return nullptr;
}

void CheckDescriptions(HWND page, HWND tree)
{
    const HWND description = GetDlgItem(page, 1043);
    if (!description) {
        Fail(L"no description box beside the components");
        return;
    }
    // Shown until a component is chosen.
    const std::wstring hint = TextOf(description);
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextVisible(tree, item))
        items.push_back(item);
    std::vector<std::wstring> seen;
    for (std::size_t i = 0; i < items.size() && items.size() >= 2; ++i) {
        // As the arrow keys choose it, coming from another one: the page
        // shows its description before the choice returns.
        TreeView_SelectItem(tree, items[(i + 1) % items.size()]);
        TreeView_SelectItem(tree, items[i]);
        const std::wstring text = TextOf(description);
        if (text.empty() || text == hint || (!seen.empty() && text == seen.back())) {
            Fail(L"a component without a description of its own: «" + text + L"»");
            continue;
        }
        seen.push_back(text);
        CheckText(description);
    }
    Report(L"page «" + gPage + L"»: " + std::to_wstring(seen.size()) + L" components described");
    if (seen.size() < 2)
        Fail(L"fewer than two components described");
}

int gBoxes = 0;

BOOL CALLBACK FindBox(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (window != gMain && process == GetCurrentProcessId() && IsWindowVisible(window)
        && ClassOf(window) == L"#32770") {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// A message box that has come up is measured like a page and answered with
// its OK.
void AnswerBoxes()
{
    HWND box = nullptr;
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box)
        return;
    const std::wstring page = gPage;
    gPage = L"message box " + TextOf(box);
    CheckWindow(box);
    gPage = page;
    ++gBoxes;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    WaitFor([box] { return !IsWindow(box) || !IsWindowVisible(box); });
}

DWORD WINAPI GoThroughThePages(LPVOID)
{
    if (!WaitFor([] {
            EnumWindows(FindMain, 0);
            return gMain != nullptr;
        }))
        TerminateProcess(GetCurrentProcess(), 3);
    // The resolution the installer runs at must be the one asked for.
    wchar_t asked[16] = {};
    GetEnvironmentVariableW(L"KVARNEL_PAGES_RESOLUTION", asked, 16);
    const HDC screen = GetDC(nullptr);
    const int resolution = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    Report(L"at " + std::to_wstring(resolution) + L" pixels per inch");
    if (resolution != _wtoi(asked)) {
        gPage = L"-";
        Fail(L"the installer runs at " + std::to_wstring(resolution) + L" pixels per inch, not "
            + asked);
    }
    // The uninstaller's last page is its progress page, which stays once the
    // work is done; the installer's is the finish page that follows it.
    const bool uninstaller = GetEnvironmentVariableW(L"KVARNEL_PAGES_UNINSTALLER", nullptr, 0) != 0;
    HWND previous = nullptr;
    bool last = false;
    int pages = 0;
    for (;;) {
        HWND page = nullptr;
        if (!WaitFor([&] {
                AnswerBoxes();
                page = ChildOfClass(gMain, L"#32770");
                return page && page != previous;
            }))
            TerminateProcess(GetCurrentProcess(), 3);
        // The page is shown once its texts are set; a round trip through the
        // window's thread lets the showing end.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(gMain, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
        previous = page;
        if (ChildOfClass(page, L"msctls_progress32")) {
            last = true;
            if (!uninstaller)
                continue;
            // Done once the box that ends its work has been answered and
            // Next (now "Close") is enabled.
            if (!WaitFor([] {
                    AnswerBoxes();
                    return gBoxes > 0 && IsWindowEnabled(GetDlgItem(gMain, IDOK));
                }))
                TerminateProcess(GetCurrentProcess(), 3);
            SendMessageTimeoutW(gMain, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
        }
        const HWND title = GetDlgItem(gMain, 1037);
        gPage = title && IsWindowVisible(title) ? TextOf(title) : L"";
        if (gPage.empty()) {
            const HWND big = GetDlgItem(page, 1201);
            gPage = big ? TextOf(big) : std::to_wstring(pages + 1);
        }
        ++pages;
        Report(L"page «" + gPage + L"»");
        CheckWindow(gMain);
        if (const HWND tree = ChildOfClass(page, L"SysTreeView32"))
            CheckDescriptions(page, tree);
        if (last)
            break;
        PostMessageW(gMain, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
            reinterpret_cast<LPARAM>(GetDlgItem(gMain, IDOK)));
    }
    Report(std::to_wstring(pages) + L" pages, " + std::to_wstring(gBoxes) + L" message boxes, "
        + std::to_wstring(gFailures) + L" faults");
    const int expected = uninstaller ? 2 : 5;
    TerminateProcess(GetCurrentProcess(), gFailures == 0 && pages >= expected ? 0 : 1);
    return 0;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        const HANDLE thread = CreateThread(nullptr, 0, GoThroughThePages, nullptr, 0, nullptr);
        if (thread)
            CloseHandle(thread);
    }
    return TRUE;
}
