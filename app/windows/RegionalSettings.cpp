// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/RegionalSettings.h"

#include "app/RegionalSettingsChange.h"

#include "numbers/DecimalSeparator.h"

#include <windows.h>

namespace kvarnel {

void ReadRegionalSettings()
{
    SetThreadLocale(GetUserDefaultLCID());
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // The length counts the terminator.
    SetRegionalDecimalSeparator(DecimalSeparatorFromSetting(std::u16string_view(
        reinterpret_cast<const char16_t *>(separator), length > 1 ? length - 1 : 0)));
}

} // namespace kvarnel
