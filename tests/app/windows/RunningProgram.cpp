// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunningProgram.h"

#include "app/windows/TForm1Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace kvarnel;

namespace {

// Where the build put the program (see CMakeLists.txt).
constexpr wchar_t kProgram[] = KVARNEL_PROGRAM;
// Long enough for a machine busy with other builds; a wait ends as soon as
// its condition holds.
constexpr DWORD kLongestWait = 60000;

struct Search {
    DWORD process;
    const wchar_t *className;
    HWND found;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM state)
{
    auto &search = *reinterpret_cast<Search *>(state);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process && ClassOf(window) == search.className
        && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND TopLevelOf(DWORD process, const wchar_t *className)
{
    Search search { process, className, nullptr };
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct TaskbarSearch {
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK FindTaskbarWindow(HWND window, LPARAM state)
{
    auto &search = *reinterpret_cast<TaskbarSearch *>(state);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    if (process == search.process && IsWindowVisible(window)
        && (extended & WS_EX_APPWINDOW || GetWindow(window, GW_OWNER) == nullptr))
        search.found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM children)
{
    reinterpret_cast<std::vector<HWND> *>(children)->push_back(window);
    return TRUE;
}

void Send(std::vector<INPUT> inputs)
{
    ASSERT_EQ(
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

INPUT Key(WORD virtualKey, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (virtualKey == VK_INSERT || virtualKey == VK_DELETE
        || (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN))
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

} // namespace

Pixels PixelsOf(HWND window)
{
    Pixels pixels;
    RECT client {};
    GetClientRect(window, &client);
    pixels.width = client.right;
    pixels.height = client.bottom;
    // Read through the top-level window: wine gives another process's
    // child windows no readable device context of their own.
    const HWND root = GetAncestor(window, GA_ROOT);
    POINT origin {};
    MapWindowPoints(window, root, &origin, 1);
    const HDC source = GetDC(root);
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, source, origin.x, origin.y, SRCCOPY);
    const auto *bgra = static_cast<const BYTE *>(bits);
    for (int i = 0; i < pixels.width * pixels.height; ++i)
        pixels.colours.push_back(RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(root, source);
    return pixels;
}

std::wstring TextOf(HWND window)
{
    wchar_t buffer[1024] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK,
            kLongestWait, &length))
        return std::wstring();
    return std::wstring(buffer, std::min<DWORD_PTR>(length, 1023));
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    return std::wstring(name, static_cast<size_t>(GetClassNameW(window, name, 256)));
}

RECT PlaceInParent(HWND window)
{
    RECT place {};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT *>(&place), 2);
    return place;
}

std::pair<int, int> SelectionOf(HWND field)
{
    DWORD_PTR packed = 0;
    SendMessageTimeoutW(field, EM_GETSEL, 0, 0, SMTO_BLOCK, kLongestWait, &packed);
    return { static_cast<int>(LOWORD(packed)), static_cast<int>(HIWORD(packed)) };
}

DialogContents ContentsOf(HWND dialog)
{
    DialogContents contents;
    contents.caption = TextOf(dialog);
    std::vector<HWND> children;
    EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        const std::wstring kind = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (kind == L"Button" && IsWindowVisible(child))
            contents.buttons.push_back(GetDlgCtrlID(child));
        else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
            contents.icon = contents.icon
                || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0);
        else if (kind == L"Static" && IsWindowVisible(child) && !TextOf(child).empty())
            contents.text = TextOf(child);
    }
    return contents;
}

std::wstring RunningProgram::BuiltProgram()
{
    return kProgram;
}

RunningProgram::RunningProgram(const std::wstring &program, const std::wstring &directory)
{
    const std::wstring path = program.empty() ? BuiltProgram() : program;
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
            directory.empty() ? nullptr : directory.c_str(), &startup, &process_)) {
        ADD_FAILURE() << "kvarnel.exe could not be started: error " << GetLastError();
        return;
    }
    // Idle once its window is shown and its loop waits for events.
    WaitForInputIdle(process_.hProcess, kLongestWait);
    waitFor([this] {
        form_ = TopLevelOf(process_.dwProcessId, L"TForm1");
        application_ = TopLevelOf(process_.dwProcessId, L"TApplication");
        return form_ && application_ && focus() != nullptr;
    });
    if (!form_) {
        ADD_FAILURE() << "kvarnel.exe showed no window";
        return;
    }
    // The screen shows a window a little after its program has drawn it:
    // the window is up once its picture, drawn last, is there.
    const HWND image = control(L"Image1");
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (!waitFor([&] { return PixelsOf(image).at(116, 104) != face; }))
        ADD_FAILURE() << "kvarnel.exe's window never showed its picture";
}

RunningProgram::~RunningProgram()
{
    if (!process_.hProcess)
        return;
    if (running() && form_)
        PostMessageW(form_, WM_CLOSE, 0, 0);
    if (waitForExit() < 0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, kLongestWait);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND RunningProgram::control(const std::wstring &name) const
{
    // The form's names are no window texts; each control has the identifier
    // that the form's table gives it.
    for (const auto &description : kTForm1Controls) {
        if (name == description.name) {
            std::vector<HWND> children;
            EnumChildWindows(form_, CollectChild, reinterpret_cast<LPARAM>(&children));
            for (HWND child : children) {
                if (GetDlgCtrlID(child) == description.id)
                    return child;
            }
        }
    }
    ADD_FAILURE() << "no control " << std::string(name.begin(), name.end());
    return nullptr;
}

bool RunningProgram::running() const
{
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool RunningProgram::waitFor(const std::function<bool()> &condition, DWORD longest) const
{
    const ULONGLONG deadline = GetTickCount64() + std::min<DWORD>(longest, kLongestWait);
    for (;;) {
        if (condition())
            return true;
        if (!running() || GetTickCount64() >= deadline)
            return condition();
        // Wakes at once when the program ends; otherwise looks again shortly.
        WaitForSingleObject(process_.hProcess, 10);
    }
}

bool RunningProgram::inputUntil(
    const std::function<void()> &input, const std::function<bool()> &effect) const
{
    for (int attempt = 0; attempt < 5 && running(); ++attempt) {
        input();
        if (waitFor(effect, 12000))
            return true;
    }
    return effect();
}

int RunningProgram::waitForExit()
{
    if (WaitForSingleObject(process_.hProcess, kLongestWait) != WAIT_OBJECT_0)
        return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return static_cast<int>(status);
}

HWND RunningProgram::focus() const
{
    GUITHREADINFO info {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

HWND RunningProgram::activeWindow() const
{
    GUITHREADINFO info {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndActive : nullptr;
}

bool RunningProgram::sendWithData(
    UINT message, WPARAM wParam, void *data, size_t size, LRESULT &result) const
{
    void *remote = VirtualAllocEx(
        process_.hProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote)
        return false;
    DWORD_PTR answer = 0;
    const bool sent = WriteProcessMemory(process_.hProcess, remote, data, size, nullptr)
        && SendMessageTimeoutW(form_, message, wParam, reinterpret_cast<LPARAM>(remote), SMTO_BLOCK,
            kLongestWait, &answer)
        && ReadProcessMemory(process_.hProcess, remote, data, size, nullptr);
    VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
    result = static_cast<LRESULT>(answer);
    return sent;
}

bool RunningProgram::changeResolution(int resolution, const RECT &suggested) const
{
    RECT rectangle = suggested;
    LRESULT result = 1;
    return sendWithData(WM_DPICHANGED, MAKEWPARAM(resolution, resolution), &rectangle,
               sizeof rectangle, result)
        && result == 0;
}

SIZE RunningProgram::scaledSize(int resolution) const
{
    SIZE size {};
    LRESULT result = 0;
    if (!sendWithData(
            WM_GETDPISCALEDSIZE, static_cast<WPARAM>(resolution), &size, sizeof size, result)
        || !result)
        return {};
    return size;
}

std::vector<HWND> RunningProgram::taskbarWindows() const
{
    TaskbarSearch search { process_.dwProcessId, {} };
    EnumWindows(FindTaskbarWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RunningProgram::dialog() const
{
    return TopLevelOf(process_.dwProcessId, L"#32770");
}

HWND RunningProgram::waitForDialog() const
{
    HWND found = nullptr;
    waitFor([&] { return (found = dialog()) != nullptr && activeWindow() == found; });
    return found;
}

void PressKey(WORD virtualKey)
{
    Send({ Key(virtualKey, false), Key(virtualKey, true) });
}

void PressKeys(std::initializer_list<WORD> held, WORD virtualKey)
{
    std::vector<INPUT> inputs;
    for (WORD key : held)
        inputs.push_back(Key(key, false));
    inputs.push_back(Key(virtualKey, false));
    inputs.push_back(Key(virtualKey, true));
    for (auto key = std::rbegin(held); key != std::rend(held); ++key)
        inputs.push_back(Key(*key, true));
    Send(inputs);
}

void TypeText(const std::wstring &text)
{
    for (wchar_t character : text) {
        const SHORT key = VkKeyScanW(character);
        ASSERT_NE(key, -1) << "no key types " << static_cast<int>(character);
        if (HIBYTE(key) & 1)
            PressKeys({ VK_SHIFT }, LOBYTE(key));
        else
            PressKey(LOBYTE(key));
    }
}

void ClickAt(HWND control, int x, int y)
{
    POINT point { x, y };
    ClientToScreen(control, &point);
    ClickAtScreen(point);
}

namespace {

INPUT MouseAt(POINT point, DWORD flags)
{
    const int width = GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(point.x, 65535, width);
    input.mi.dy = MulDiv(point.y, 65535, height);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

POINT CursorPosition()
{
    POINT point {};
    GetCursorPos(&point);
    return point;
}

} // namespace

void ClickAtScreen(POINT point)
{
    Send({ MouseAt(point, MOUSEEVENTF_MOVE), MouseAt(point, MOUSEEVENTF_LEFTDOWN),
        MouseAt(point, MOUSEEVENTF_LEFTUP) });
}

void MoveMouseToScreen(POINT point)
{
    Send({ MouseAt(point, MOUSEEVENTF_MOVE) });
}

void MoveMouseTo(HWND control)
{
    RECT client {};
    GetClientRect(control, &client);
    POINT point { client.right / 2, client.bottom / 2 };
    ClientToScreen(control, &point);
    MoveMouseToScreen(point);
}

void LeftButton(bool down)
{
    Send({ MouseAt(CursorPosition(), down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP) });
}

void Click(HWND control)
{
    RECT client {};
    GetClientRect(control, &client);
    ClickAt(control, client.right / 2, client.bottom / 2);
}

void SetClipboardText(const std::wstring &text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}
