// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows front end's entry: the same start-up, loop and shutdown as
// the Qt front end's, with the Windows API.

#include "app/ApplicationTitle.h"
#include "app/windows/ApplicationWindow.h"
#include "app/windows/RegionalSettings.h"
#include "app/windows/RunningMutex.h"
#include "app/windows/TForm1.h"
#include "numbers/Extended.h"
#include "numbers/dialogs/windows/MessageDialogs.h"
#include "table/PlatformSpreadsheet.h"

#include <commctrl.h>
#include <windows.h>

#include <string>

namespace kvarnel {
namespace {

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length
            = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace
} // namespace kvarnel

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using namespace kvarnel;

    // Seen by setup from the start of the program to its end.
    const RunningMutex running;
    ResetFloatingPointEnvironment();
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES };
    InitCommonControlsEx(&controls);

    const std::wstring path = ExecutablePath();
    const std::u16string title = ApplicationTitleFromPath(
        std::u16string_view(reinterpret_cast<const char16_t *>(path.data()), path.size()), u'\\',
        [](std::u16string_view text) {
            std::wstring lower(text.begin(), text.end());
            CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
            return std::u16string(lower.begin(), lower.end());
        });
    SetApplicationTitle(std::wstring(title.begin(), title.end()));
    ReadRegionalSettings();
    int status = 0;
    {
        ApplicationWindow application(ApplicationTitle());
        InitializeYieldTableLauncher();
        {
            TForm1 form(application.Handle());
            application.setMainWindow(form.Handle());
            SetBoxOwner(form.Handle());
            form.Show();
            MSG message {};
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                if (IsDialogMessageW(form.Handle(), &message))
                    continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            status = static_cast<int>(message.wParam);
            application.setMainWindow(nullptr);
            SetBoxOwner(nullptr);
        }
        FinalizeYieldTableLauncher();
    }
    return status;
}
