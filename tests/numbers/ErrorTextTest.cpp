// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

TEST(ErrorDialogText, AppendsAFullStopAfterCharactersAboveIt)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        { u"Floating point overflow", u"Floating point overflow." },
        { u"'40,5' is not a valid integer value", u"'40,5' is not a valid integer value." },
        { u"'' is not a valid integer value", u"'' is not a valid integer value." },
        { u"Ошибка", u"Ошибка." },
        { u"Файл 5", u"Файл 5." },
        { u"/", u"/." },
        { u"Готово.", u"Готово." },
        { u"Ошибка!", u"Ошибка!" },
        { u"(x)", u"(x)" },
        { u"x ", u"x " },
        { u"a-", u"a-" },
        { u"", u"" },
    };
    for (const auto &[message, shown] : cases)
        EXPECT_EQ(ErrorDialogText(message), shown) << ToUtf8(message);
}

} // namespace
