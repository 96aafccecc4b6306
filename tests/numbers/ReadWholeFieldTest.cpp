// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace kvarnel;

namespace {

struct WholeCase {
    const char *text;
    std::int32_t expected;
};

std::ostream &operator<<(std::ostream &out, const WholeCase &c)
{
    return out << '"' << c.text << '"';
}

class WholeReaderAccepts : public testing::TestWithParam<WholeCase> { };

TEST_P(WholeReaderAccepts, Text)
{
    EXPECT_EQ(ReadWholeField(FromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Decimal, WholeReaderAccepts,
    testing::Values(WholeCase { "0", 0 }, WholeCase { "00", 0 }, WholeCase { "05", 5 },
        WholeCase { " 40", 40 }, WholeCase { "   96", 96 }, WholeCase { "-40", -40 },
        WholeCase { "+40", 40 }, WholeCase { "-0", 0 }, WholeCase { "2147483647", INT32_MAX },
        WholeCase { "-2147483648", INT32_MIN }, WholeCase { "000000000002147483647", INT32_MAX },
        WholeCase { "214748364", 214748364 }, WholeCase { "2147483640", 2147483640 }));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, WholeReaderAccepts,
    testing::Values(WholeCase { "$1F", 31 }, WholeCase { "0x1F", 31 }, WholeCase { "0X1f", 31 },
        WholeCase { "x1F", 31 }, WholeCase { "X1F", 31 }, WholeCase { "$FFFFFFFF", -1 },
        WholeCase { "-$1", -1 }, WholeCase { "$80000000", INT32_MIN },
        WholeCase { "-$80000000", INT32_MIN }, WholeCase { "$7FFFFFFF", INT32_MAX },
        WholeCase { "$00000000FFFFFFFF", -1 }, WholeCase { " -0x10", -16 }, WholeCase { "+$a", 10 },
        WholeCase { "$0", 0 }));

class WholeReaderRefuses : public testing::TestWithParam<const char *> { };

TEST_P(WholeReaderRefuses, NamingTheTextExactly)
{
    const std::u16string text = FromUtf8(GetParam());
    try {
        ReadWholeField(text);
        FAIL() << "accepted";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.message(), u"'" + text + u"' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeReaderRefuses,
    testing::Values("", " ", "40 ", "40,5", "0,5", "2147483648", "-2147483649", "99999999999",
        "$100000000", "$", "0x", "x", "-", "+", "--1", "- 1", "$G", "0x1G", "1x1", "00x1", "1E3",
        "4O", "٤٠",
        "\xC2\xA0"
        "40",
        "40\t", "1$", "$-1", "0$1"));

} // namespace
