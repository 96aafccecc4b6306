// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's pages at a screen resolution, under wine:
//   installer_pages SETUP.EXE PAGE_MEASURE.DLL RESOLUTION [uninstaller]
// sets the resolution (LogPixels, which the installer reads as it starts),
// starts the installer as a user does (with "uninstaller": installs
// silently, then starts the uninstaller, in place as its own copy runs), and
// once its window is up loads
// PAGE_MEASURE.DLL into it (PageMeasure.cpp), which goes through the pages and
// ends the installer with its verdict. What it found is printed; the status
// is the verdict: 0 when every text fits.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

DWORD gProcess = 0;
bool gShown = false;

BOOL CALLBACK FindShown(HWND window, LPARAM)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == gProcess && IsWindowVisible(window)) {
        gShown = true;
        return FALSE;
    }
    return TRUE;
}

int Fail(const char *what)
{
    std::fprintf(stderr, "installer_pages: %s (error %lu)\n", what, GetLastError());
    return 2;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const bool uninstaller = argc == 5 && std::wstring(argv[4]) == L"uninstaller";
    if (argc != 4 && !uninstaller) {
        std::fputs("installer_pages SETUP.EXE PAGE_MEASURE.DLL RESOLUTION [uninstaller]\n", stderr);
        return 2;
    }
    const std::wstring setup = argv[1];
    const std::wstring measure = argv[2];
    const DWORD resolution = static_cast<DWORD>(_wtoi(argv[3]));

    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE,
            nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return Fail("no resolution setting");
    RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&resolution),
        sizeof resolution);
    RegCloseKey(key);

    wchar_t temporary[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temporary);
    wchar_t log[MAX_PATH + 1];
    GetTempFileNameW(temporary, L"kvp", 0, log);
    SetEnvironmentVariableW(L"KVARNEL_PAGES_LOG", log);
    SetEnvironmentVariableW(L"KVARNEL_PAGES_RESOLUTION", argv[3]);

    std::wstring line = L"\"" + setup + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (uninstaller) {
        std::wstring silent = line + L" /S";
        if (!CreateProcessW(nullptr, silent.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                &startup, &process))
            return Fail("the installer did not start");
        WaitForSingleObject(process.hProcess, 240000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        // Where setup installs by default.
        wchar_t local[MAX_PATH + 1] = {};
        GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH + 1);
        const std::wstring folder = std::wstring(local) + L"\\Programs\\Kvarnel";
        line = L"\"" + folder + L"\\uninstall.exe\" _?=" + folder;
        SetEnvironmentVariableW(L"KVARNEL_PAGES_UNINSTALLER", L"1");
    }
    if (!CreateProcessW(
            nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return Fail("the installer did not start");
    gProcess = process.dwProcessId;
    for (int i = 0; i < 2400 && !gShown; ++i) { // two minutes
        EnumWindows(FindShown, 0);
        if (!gShown)
            Sleep(50);
    }
    if (!gShown) {
        TerminateProcess(process.hProcess, 1);
        return Fail("the installer showed no window");
    }

    // The measuring DLL, loaded by a thread of the installer's (LoadLibraryW
    // lies at one address in every process).
    const std::size_t bytes = (measure.size() + 1) * sizeof(wchar_t);
    void *remote = VirtualAllocEx(process.hProcess, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
    const auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    HANDLE loader = nullptr;
    if (remote && WriteProcessMemory(process.hProcess, remote, measure.c_str(), bytes, nullptr))
        loader = CreateRemoteThread(process.hProcess, nullptr, 0, load, remote, 0, nullptr);
    DWORD loaded = 0;
    if (loader) {
        WaitForSingleObject(loader, 120000);
        GetExitCodeThread(loader, &loaded);
        CloseHandle(loader);
    }
    if (!loaded) {
        TerminateProcess(process.hProcess, 1);
        return Fail("the measuring DLL could not be loaded into the installer");
    }

    const bool ended = WaitForSingleObject(process.hProcess, 240000) == WAIT_OBJECT_0;
    DWORD status = 1;
    if (ended)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    if (FILE *found = _wfopen(log, L"rb")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, found)) > 0)
            std::fwrite(buffer, 1, read, stdout);
        std::fclose(found);
    }
    DeleteFileW(log);
    if (!ended)
        return Fail("the installer did not end within four minutes");
    std::printf("status %lu at %lu pixels per inch\n", status, resolution);
    return static_cast<int>(status);
}
