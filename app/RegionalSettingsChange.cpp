// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RegionalSettingsChange.h"

namespace kvarnel {

bool NamesRegionalSettings(const char16_t *area)
{
    if (area == nullptr)
        return false;
    constexpr std::u16string_view kRegional = u"intl";
    const std::u16string_view name(area);
    if (name.size() != kRegional.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t lower
            = name[i] >= u'A' && name[i] <= u'Z' ? name[i] + (u'a' - u'A') : name[i];
        if (lower != kRegional[i])
            return false;
    }
    return true;
}

char16_t DecimalSeparatorFromSetting(std::u16string_view setting)
{
    return setting.empty() ? u'.' : setting.front();
}

} // namespace kvarnel
