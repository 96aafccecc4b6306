// SPDX-License-Identifier: GPL-3.0-or-later
// What the installer's tests ask of Windows itself, under wine:
//   installer_probe version FILE NAME   prints the value NAME of FILE's
//                                       version resource (its first
//                                       translation), in UTF-8
//   installer_probe wait-running        waits until a Kvarnel runs (its
//                                       mutex exists)
//   installer_probe close-running       closes Kvarnel's window, as its
//                                       close button does, and waits until
//                                       no Kvarnel runs
//   installer_probe run WORD...         runs the command line of the words
//                                       joined by spaces, as a command
//                                       prompt hands a typed line on
//                                       (unquoted), and answers its status
//   installer_probe answer-box BUTTON   waits for a message box with the
//                                       button BUTTON (retry, cancel or ok),
//                                       prints its text, presses the button
//                                       and waits until the box has gone
//   installer_probe wait-temporary      waits until no program runs from
//                                       the temporary folder (where an
//                                       uninstaller runs its copy)
// Each wait is for a condition, at most two minutes; status 1 when it did
// not come, 2 for a wrong call. (wineserver -w, which waits for every
// program of the prefix, would wait for the running Kvarnel too.)

#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kRunningMutex[] = L"Local\\Kvarnel.Running";
constexpr DWORD kLongest = 120000;

bool Running()
{
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kRunningMutex);
    if (!mutex)
        return false;
    CloseHandle(mutex);
    return true;
}

template <typename Condition> bool WaitFor(Condition condition)
{
    const ULONGLONG start = GetTickCount64();
    while (!condition()) {
        if (GetTickCount64() - start > kLongest)
            return false;
        Sleep(50);
    }
    return true;
}

bool WaitUntil(bool running)
{
    return WaitFor([running] { return Running() == running; });
}

std::wstring Lower(std::wstring text)
{
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// Whether a program other than this one runs from the temporary folder.
bool TemporaryProgramRuns()
{
    wchar_t temporary[MAX_PATH + 1];
    const std::wstring folder
        = Lower(std::wstring(temporary, GetTempPathW(MAX_PATH + 1, temporary)));
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;
    bool found = false;
    PROCESSENTRY32W entry {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId())
            continue;
        const HANDLE process
            = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        wchar_t image[4096];
        DWORD length = 4096;
        if (QueryFullProcessImageNameW(process, 0, image, &length))
            found = Lower(std::wstring(image, length)).rfind(folder, 0) == 0;
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

void PrintUtf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
}

struct BoxSearch {
    int button;
    HWND box;
};

BOOL CALLBACK FindBox(HWND window, LPARAM search)
{
    auto *wanted = reinterpret_cast<BoxSearch *>(search);
    wchar_t type[16] = {};
    GetClassNameW(window, type, 16);
    if (IsWindowVisible(window) && std::wstring(type) == L"#32770"
        && GetDlgItem(window, wanted->button)) {
        wanted->box = window;
        return FALSE;
    }
    return TRUE;
}

int AnswerBox(const std::wstring &button)
{
    BoxSearch search { button == L"retry" ? IDRETRY
            : button == L"cancel"         ? IDCANCEL
                                          : IDOK,
        nullptr };
    if (!WaitFor([&search] {
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
            return search.box != nullptr;
        }))
        return 1;
    // A message box's text is its static of id 0xFFFF.
    wchar_t text[1024] = {};
    GetDlgItemTextW(search.box, 0xFFFF, text, 1024);
    PrintUtf8(text);
    PostMessageW(search.box, WM_COMMAND, MAKEWPARAM(search.button, BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(search.box, search.button)));
    return WaitFor([&search] { return !IsWindow(search.box); }) ? 0 : 1;
}

int Run(int count, wchar_t **words)
{
    std::wstring line;
    for (int i = 0; i < count; ++i)
        line += (i ? L" " : L"") + std::wstring(words[i]);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(
            nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

int PrintVersionValue(const wchar_t *file, const wchar_t *name)
{
    const DWORD size = GetFileVersionInfoSizeW(file, nullptr);
    std::vector<BYTE> data(size);
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, data.data()))
        return 1;
    struct Translation {
        WORD language;
        WORD codePage;
    } *translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
            reinterpret_cast<void **>(&translations), &length)
        || length < sizeof(Translation))
        return 1;
    wchar_t path[128];
    swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language,
        translations->codePage, name);
    wchar_t *value = nullptr;
    if (!VerQueryValueW(data.data(), path, reinterpret_cast<void **>(&value), &length) || !value)
        return 1;
    PrintUtf8(std::wstring(value, wcsnlen(value, length)));
    return 0;
}

int CloseRunning()
{
    const HWND form = FindWindowW(L"TForm1", nullptr);
    if (!form)
        return 1;
    PostMessageW(form, WM_CLOSE, 0, 0);
    return WaitUntil(false) ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"version" && argc == 4)
        return PrintVersionValue(argv[2], argv[3]);
    if (command == L"wait-running" && argc == 2)
        return WaitUntil(true) ? 0 : 1;
    if (command == L"close-running" && argc == 2)
        return CloseRunning();
    if (command == L"run" && argc > 2)
        return Run(argc - 2, argv + 2);
    if (command == L"answer-box" && argc == 3)
        return AnswerBox(argv[2]);
    if (command == L"wait-temporary" && argc == 2)
        return WaitFor([] { return !TemporaryProgramRuns(); }) ? 0 : 1;
    std::fputs("installer_probe version FILE NAME | wait-running | close-running | run WORD... | "
               "answer-box BUTTON | wait-temporary\n",
        stderr);
    return 2;
}
