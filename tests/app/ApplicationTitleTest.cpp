// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplicationTitle.h"

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

// A lower case of the two scripts the cases use, standing in for the
// platform's, which knows every script.
std::u16string LatinAndCyrillicLower(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t &c : lower) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я'))
            c = static_cast<char16_t>(c + 0x20);
    }
    return lower;
}

TEST(ApplicationTitle, FollowsTheExecutableName)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        { u"/usr/bin/kvarnel", u"kvarnel" },
        { u"/opt/KVARNEL", u"Kvarnel" },
        { u"/opt/kvarnel.bin.old", u"kvarnel" },
        { u"/home/u/Kvarnel.Beta", u"Kvarnel" },
        { u"/home/u/КВАРНЕЛ", u"Кварнел" },
        { u"/a.b/Calc", u"Calc" }, // a full stop in a folder's name is not the file's
        { u"X", u"X" },
        { u"/opt/kV", u"kv" },
        { u"/tmp/.hidden", u"" },
        { u"/tmp/", u"" },
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(ApplicationTitleFromPath(path, u'/', LatinAndCyrillicLower), title);
}

TEST(ApplicationTitle, TakesTheFileNameAfterThePlatformsSeparator)
{
    EXPECT_EQ(ApplicationTitleFromPath(u"C:\\Programs\\KVARNEL.EXE", u'\\', LatinAndCyrillicLower),
        u"Kvarnel");
    EXPECT_EQ(ApplicationTitleFromPath(u"D:\\a.b\\kvarnel.old.exe", u'\\', LatinAndCyrillicLower),
        u"kvarnel");
    // The other platform's separator is part of the name.
    EXPECT_EQ(ApplicationTitleFromPath(u"/opt/A\\B", u'/', LatinAndCyrillicLower), u"A\\b");
}

TEST(ApplicationTitle, LowersOnlyWhatFollowsTheFirstCharacter)
{
    std::u16string lowered;
    const auto recordingLower = [&lowered](std::u16string_view text) {
        lowered = std::u16string(text);
        return std::u16string(text.size(), u'x');
    };
    EXPECT_EQ(ApplicationTitleFromPath(u"/bin/Kvarnel.exe", u'/', recordingLower), u"Kxxxxxx");
    EXPECT_EQ(lowered, u"varnel");
}

} // namespace
