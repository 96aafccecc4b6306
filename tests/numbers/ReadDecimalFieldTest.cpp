// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"
#include "support/SeparatorGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

using namespace kvarnel;

namespace {

struct ReadCase {
    const char *text; // UTF-8
    double expected;
};

std::ostream &operator<<(std::ostream &out, const ReadCase &c)
{
    return out << '"' << c.text << '"';
}

class DecimalReaderAccepts : public testing::TestWithParam<ReadCase> { };

TEST_P(DecimalReaderAccepts, WithTheComma)
{
    const double value = ReadDecimalField(FromUtf8(GetParam().text), u',');
    EXPECT_EQ(value, GetParam().expected);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalReaderAccepts,
    testing::Values(ReadCase { "0", 0.0 }, ReadCase { "05", 5.0 }, ReadCase { "2,5", 2.5 },
        ReadCase { ",", 0.0 }, ReadCase { "5,", 5.0 }, ReadCase { ",5", 0.5 },
        ReadCase { "  2,5  ", 2.5 }, ReadCase { "1E3", 1000.0 }, ReadCase { "1e3", 1000.0 },
        ReadCase { "1E", 1.0 }, ReadCase { "1E+", 1.0 }, ReadCase { "1E-", 1.0 },
        ReadCase { "1E0000000005", 100000.0 }, ReadCase { "+7", 7.0 }, ReadCase { "-2,5", -2.5 },
        ReadCase { "-0", -0.0 }, ReadCase { "-,", -0.0 }, ReadCase { "2,5E-1", 0.25 },
        ReadCase { "1,5e+2 ", 150.0 }, ReadCase { "0,1", 0.1 }, ReadCase { "0,7", 0.7 },
        ReadCase { "1,15", 1.15 },
        ReadCase { "123456789012345678901234567890", 1.2345678901234568e29 },
        ReadCase { "1E308", 1e308 }, ReadCase { "4,94065645841247E-324", 4.9406564584124654e-324 },
        ReadCase { "1E-400", 0.0 }, ReadCase { "-1E-400", -0.0 },
        ReadCase { "1,7976931348623157E308", 1.7976931348623157e308 }));

// Texts where the written algorithm and a correctly rounded reader (strtod's)
// part: each row names the step that decides.
struct DistinguishingCase {
    const char *text; // with the comma
    double expected; // what the algorithm gives
    const char *why;
};

std::ostream &operator<<(std::ostream &out, const DistinguishingCase &c)
{
    return out << '"' << c.text << "\": " << c.why;
}

class DecimalReaderFollowsTheAlgorithm : public testing::TestWithParam<DistinguishingCase> { };

TEST_P(DecimalReaderFollowsTheAlgorithm, NotTheCorrectlyRoundedValue)
{
    EXPECT_EQ(ReadDecimalField(FromUtf8(GetParam().text), u','), GetParam().expected)
        << std::hexfloat << GetParam().expected;
}

INSTANTIATE_TEST_SUITE_P(Rows, DecimalReaderFollowsTheAlgorithm,
    testing::Values(
        DistinguishingCase { "9007199254740993,0000000001", 0x1p53,
            "26 digits pass 2^64: the final 1 is rounded away from M, which leaves a tie "
            "between 2^53 and 2^53 + 2, and the tie goes to the even (strtod: 2^53 + 2)" },
        DistinguishingCase { "10,74058863520622342235810720012523233890533447265625",
            0x1.57b2e6f000001p+3,
            "the exact midpoint of two doubles: M rounded to 64 bits lies above it, so the "
            "store rounds up (strtod: the tie to the even, 0x1.57b2e6fp+3)" },
        DistinguishingCase { "8084274278323,607910156251", 0x1.d69112fbece6ep+42,
            "just above a midpoint: divided by 10^12 in 64 bits it lands on or below it, and "
            "the store rounds down (strtod: up, 0x1.d69112fbece6fp+42)" }));

// A text whose value is below the double range reads as zero.
TEST(DecimalReader, ReadsTinyValuesAsZeroWithoutFailure)
{
    EXPECT_EQ(ReadDecimalField(u"," + std::u16string(400, u'0') + u"1", u','), 0.0);
}

struct RefusedCase {
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const RefusedCase &c)
{
    return out << '"' << c.text << '"';
}

class DecimalReaderRefuses : public testing::TestWithParam<RefusedCase> { };

TEST_P(DecimalReaderRefuses, NamingTheTextExactly)
{
    const std::u16string text = FromUtf8(GetParam().text);
    try {
        ReadDecimalField(text, u',');
        FAIL() << "accepted";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.message(), u"'" + text + u"' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalReaderRefuses,
    testing::Values(RefusedCase { "" }, RefusedCase { " " }, RefusedCase { "E3" },
        RefusedCase { "2,5,1" }, RefusedCase { "1,2,3" }, RefusedCase { "2.5" },
        RefusedCase { "- 5" }, RefusedCase { "--5" }, RefusedCase { "+-5" },
        RefusedCase { "1E5000" }, RefusedCase { "1E3,5" }, RefusedCase { "1 000" },
        RefusedCase { "0x10" }, RefusedCase { "INF" }, RefusedCase { "NAN" }, RefusedCase { "5\t" },
        RefusedCase { "\xC2\xA0"
                      "5" },
        RefusedCase { "пять" }, RefusedCase { "5 a" }, RefusedCase { "1E1E1" }, RefusedCase { "١" },
        RefusedCase { "-" }, RefusedCase { "+" }, RefusedCase { "1e++1" }));

TEST(DecimalReader, RefusesAValueBeyondTheExtendedRange)
{
    EXPECT_THROW(ReadDecimalField(u"1E4999", u','), EConvertError);
    EXPECT_THROW(ReadDecimalField(u"1" + std::u16string(5000, u'0'), u','), EConvertError);
}

TEST(DecimalReader, RaisesOverflowForAValueBeyondTheDoubleRange)
{
    EXPECT_THROW(ReadDecimalField(u"1E1000", u','), EOverflow);
    EXPECT_THROW(ReadDecimalField(u"1E499", u','), EOverflow);
    EXPECT_THROW(ReadDecimalField(u"-1E309", u','), EOverflow);
    EXPECT_THROW(ReadDecimalField(u"1" + std::u16string(399, u'0'), u','), EOverflow);
    EXPECT_THROW(ReadDecimalField(u"1,8E308", u','), EOverflow);
    try {
        ReadDecimalField(u"1E1000", u',');
    } catch (const EOverflow &fault) {
        EXPECT_EQ(fault.message(), u"Floating point overflow");
    }
}

TEST(DecimalReader, FollowsTheSeparatorInForceAtTheCall)
{
    SeparatorGuard comma(u',');
    EXPECT_EQ(ReadDecimalField(u"2,5"), 2.5);
    EXPECT_THROW(ReadDecimalField(u"2.5"), EConvertError);
    comma.set(u'.');
    EXPECT_EQ(ReadDecimalField(u"2.5"), 2.5);
    EXPECT_EQ(ReadDecimalField(u"."), 0.0);
    EXPECT_THROW(ReadDecimalField(u"2,5"), EConvertError);
}

TEST(DecimalReader, AcceptsAnySeparatorCharacter)
{
    EXPECT_EQ(ReadDecimalField(u"2\u066B5", u'\u066B'), 2.5);
}

// Shortest round-trip texts of doubles read back to the same double: the
// compiler reads each literal as the reader must.
TEST(DecimalReader, ReadsDecimalTextsToTheNearestDouble)
{
#define KVARNEL_LITERAL_CASE(literal) std::pair<const char *, double>(#literal, literal)
    for (const auto &[text, value] : { KVARNEL_LITERAL_CASE(0.1), KVARNEL_LITERAL_CASE(0.2),
             KVARNEL_LITERAL_CASE(0.3), KVARNEL_LITERAL_CASE(1.15), KVARNEL_LITERAL_CASE(0.385),
             KVARNEL_LITERAL_CASE(19.25), KVARNEL_LITERAL_CASE(3.14159),
             KVARNEL_LITERAL_CASE(2.718281828459045), KVARNEL_LITERAL_CASE(123456.789),
             KVARNEL_LITERAL_CASE(1e-5), KVARNEL_LITERAL_CASE(9.109e-31),
             KVARNEL_LITERAL_CASE(6.02214076e23), KVARNEL_LITERAL_CASE(1.7976931348623157e308) })
        EXPECT_EQ(ReadDecimalField(FromUtf8(text), u'.'), value) << text;
#undef KVARNEL_LITERAL_CASE
}

} // namespace
