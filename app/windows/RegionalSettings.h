// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnel {

// The number layer's decimal separator from the user's regional settings:
// the thread's locale set to the user's current one, then the first
// character of its decimal separator (GetLocaleInfoEx, LOCALE_SDECIMAL), the
// full stop where it has none. Read at start-up and again for every
// WM_SETTINGCHANGE that names the regional settings (app/RegionalSettingsChange.h).
void ReadRegionalSettings();

} // namespace kvarnel
