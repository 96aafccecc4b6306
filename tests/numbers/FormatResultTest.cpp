// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"
#include "support/SeparatorGuard.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace kvarnel;

namespace {

struct FormatCase {
    double value;
    const char *expected; // with the comma as separator
};

std::ostream &operator<<(std::ostream &out, const FormatCase &c)
{
    return out << std::hexfloat << c.value << " -> " << c.expected;
}

class FormatResultTable : public testing::TestWithParam<FormatCase> { };

TEST_P(FormatResultTable, WritesTheGeneralFormWithFifteenDigits)
{
    EXPECT_EQ(ToUtf8(FormatResult(GetParam().value, u',')), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, FormatResultTable,
    testing::Values(FormatCase { 0.0, "0" }, FormatCase { -0.0, "0" }, FormatCase { 4.0, "4" },
        FormatCase { 200.0, "200" }, FormatCase { 2.5, "2,5" }, FormatCase { -2.5, "-2,5" },
        FormatCase { 1.0 / 3.0, "0,333333333333333" },
        FormatCase { 2.0 / 3.0, "0,666666666666667" },
        FormatCase { 100.0 / 3.0, "33,3333333333333" }, FormatCase { 0.1 + 0.2, "0,3" },
        FormatCase { std::nextafter(19.25, 0.0), "19,25" }, FormatCase { 0.001, "0,001" },
        FormatCase { 0.0001, "0,0001" }, FormatCase { 0.00001, "1E-5" },
        FormatCase { 0.0000123, "1,23E-5" }, FormatCase { -0.00001, "-1E-5" },
        FormatCase { 9.999999999999995e-5, "0,0001" }, FormatCase { 123000.0, "123000" },
        FormatCase { 12345678901234.5, "12345678901234,5" },
        FormatCase { 999999999999999.0, "999999999999999" },
        FormatCase { 999999999999999.4, "999999999999999" },
        FormatCase { 999999999999999.6, "1E15" }, FormatCase { 1e15, "1E15" },
        FormatCase { 1234567890123456.0, "1,23456789012346E15" }, FormatCase { 1.5e-7, "1,5E-7" },
        FormatCase { 1e100, "1E100" }, FormatCase { DBL_MAX, "1,79769313486232E308" },
        FormatCase { std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324" }));

// Around every boundary of the layout and of the 16th-digit rounding.
INSTANTIATE_TEST_SUITE_P(Boundaries, FormatResultTable,
    testing::Values(FormatCase { 1.0, "1" }, FormatCase { 10.0, "10" }, FormatCase { 0.1, "0,1" },
        FormatCase { 0.5, "0,5" }, FormatCase { 0.000999, "0,000999" },
        FormatCase { 0.00099999999999999995, "0,001" }, FormatCase { 1e14, "100000000000000" },
        FormatCase { 123456789012345.0, "123456789012345" },
        FormatCase { 0.38499999999999995, "0,385" }, FormatCase { 57.49999999999999, "57,5" },
        FormatCase { 0.42857142857142855, "0,428571428571429" },
        FormatCase { 3.4285714285714284, "3,42857142857143" },
        FormatCase { 77.33333333333333, "77,3333333333333" }, FormatCase { 1e16, "1E16" },
        FormatCase { -1e-300, "-1E-300" },
        FormatCase { 2.2250738585072014e-308, "2,2250738585072E-308" },
        FormatCase { 1e-310, "9,99999999999997E-311" }, FormatCase { 1e22, "1E22" },
        FormatCase { 1e23, "1E23" }, FormatCase { 5e-324 * 3, "1,48219693752374E-323" }));

// Values where the written algorithm and a correctly rounded writer
// (printf's %.15g) part, each for the step that decides.
INSTANTIATE_TEST_SUITE_P(WhereTheAlgorithmDecides, FormatResultTable,
    testing::Values(
        // An exact tie on the 16th digit: the cut looks at that digit alone and
        // rounds up; printf rounds the tie to the even ...726 and ...698.
        FormatCase { 1832016460647265.0, "1,83201646064727E15" },
        FormatCase { -4090639246246985.0, "-4,09063924624699E15" },
        // -16451806763138349950566400: the 18 digits end in 499.505..., brought
        // to the nearest integer 500 before the cut, so the 16th digit is 5
        // (printf: -1,64518067631383E25).
        FormatCase { -0x1.b379c76a0c4b7p+83, "-1,64518067631384E25" },
        // 5.22881956844101499737...E-235: the scaling by 10^252 in three
        // rounded steps moves ...499.7 up to ...500 (printf: ...101E-235).
        FormatCase { 0x1.a99bc37abc04dp-779, "5,22881956844102E-235" }));

TEST(FormatResult, UsesTheSeparatorInForceAtTheCall)
{
    SeparatorGuard comma(u',');
    EXPECT_EQ(ToUtf8(FormatResult(2.5)), "2,5");
    comma.set(u'.');
    EXPECT_EQ(ToUtf8(FormatResult(2.5)), "2.5");
    EXPECT_EQ(ToUtf8(FormatResult(1.23e-5)), "1.23E-5");
    EXPECT_EQ(ToUtf8(FormatResult(0.001)), "0.001");
}

TEST(FormatResult, WritesInfinityAndNotANumberByName)
{
    EXPECT_EQ(ToUtf8(FormatResult(std::numeric_limits<double>::infinity())), "INF");
    EXPECT_EQ(ToUtf8(FormatResult(-std::numeric_limits<double>::infinity())), "-INF");
    EXPECT_EQ(ToUtf8(FormatResult(std::numeric_limits<double>::quiet_NaN())), "NAN");
}

TEST(FormatResult, ReadsBackToTheSameTextOverManyMagnitudes)
{
    for (int exponent = -307; exponent <= 308; ++exponent) {
        for (double mantissa : { 1.0, 1.2345678901234567, 9.87654321, 5.0 }) {
            const double value = mantissa * std::pow(10.0, exponent);
            if (!std::isfinite(value) || value == 0.0)
                continue;
            const std::u16string text = FormatResult(value, u',');
            SCOPED_TRACE(ToUtf8(text));
            EXPECT_EQ(FormatResult(ReadDecimalField(text, u','), u','), text);
        }
    }
}

} // namespace
