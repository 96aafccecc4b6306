#include "app/windows/RegionalSettingsWindows.h"

#include "numbers/DecimalSeparator.h"

#include <windows.h>

namespace kvarnel {

void ReadRegionalSettings()
{
    SetThreadLocale(GetUserDefaultLCID());
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    SetRegionalDecimalSeparator(length > 1 ? static_cast<char16_t>(separator[0]) : u'.');
}

} // namespace kvarnel
