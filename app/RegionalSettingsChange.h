// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a change of the user's regional settings means to the number layer,
// the same on every front end: which notice names them, and which
// character of their decimal-separator setting the layer takes.

#include <string_view>

namespace kvarnel {

// Whether the area that a settings-change notice names (WM_SETTINGCHANGE's
// text on Windows, null when it names none) is the regional settings:
// "intl", in any case.
//
//   u"intl", u"Intl" -> true      u"Policy", u"", null -> false
bool NamesRegionalSettings(const char16_t *area);

// The decimal separator from the settings' text for it: its first
// character, the full stop where the text is empty.
//
//   u","  -> ','       u"٫" -> '٫'       u"" -> '.'
char16_t DecimalSeparatorFromSetting(std::u16string_view setting);

} // namespace kvarnel
