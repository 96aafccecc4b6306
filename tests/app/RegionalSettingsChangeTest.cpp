// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RegionalSettingsChange.h"

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

TEST(RegionalSettingsChange, OnlyTheNoticeNamingIntlRereadsTheSettings)
{
    const std::pair<const char16_t *, bool> cases[] = {
        { u"intl", true },
        { u"Intl", true },
        { u"INTL", true },
        { u"intl ", false },
        { u"int", false },
        { u"international", false },
        { u"Policy", false },
        { u"ImmersiveColorSet", false },
        { u"", false },
        { nullptr, false },
    };
    for (const auto &[area, rereads] : cases)
        EXPECT_EQ(NamesRegionalSettings(area), rereads)
            << (area ? std::string(area, area + std::char_traits<char16_t>::length(area)) : "null");
}

TEST(RegionalSettingsChange, TheSeparatorIsTheSettingsFirstCharacter)
{
    const std::pair<const char16_t *, char16_t> cases[] = {
        { u",", u',' }, { u".", u'.' }, { u"\u066B", u'\u066B' }, // the Arabic decimal separator
        { u",.", u',' }, // a longer setting: its first character
        { u"", u'.' }, // none: the full stop
    };
    for (const auto &[setting, separator] : cases)
        EXPECT_EQ(DecimalSeparatorFromSetting(setting), separator);
}

} // namespace
