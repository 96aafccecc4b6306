// SPDX-License-Identifier: GPL-3.0-or-later
// The reader and the writer against the exact model of their algorithms, on
// a large seeded set of cases biased to where a shortcut would differ:
// exact ties and near ties of the 16th digit, decimal midpoints between
// doubles, significands of more than 64 bits, the ends of the double and
// extended ranges. A correctly rounded reader (strtod's) or writer
// (printf's) fails here.
//
// Another seed: KVARNEL_REFERENCE_SEED=7 build/tests/numbers/numbers_tests
//     --gtest_filter='AgainstTheReference*'

#include "numbers/Numbers.h"
#include "reference/Comparisons.h"
#include "reference/NumberReference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace kvarnel;

namespace {

using reference::Ascii;

std::uint64_t Seed()
{
    return reference::ComparisonSeed();
}

// The product's outcome in the reference's terms.
reference::ReadOutcome ReadWithTheProduct(const std::u16string &text)
{
    try {
        return { reference::ReadOutcome::Value, ReadDecimalField(text) };
    } catch (const EConvertError &) {
        return { reference::ReadOutcome::Refused };
    } catch (const EOverflow &) {
        return { reference::ReadOutcome::Overflow };
    }
}

bool Same(const reference::ReadOutcome &a, const reference::ReadOutcome &b)
{
    return a.kind == b.kind
        && (a.kind != reference::ReadOutcome::Value
            || std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value));
}

class Cases : public reference::SeededCases {
public:
    using SeededCases::SeededCases;

    // A decimal exponent over the whole double range.
    int exponent() { return static_cast<int>(below(633)) - 324; }
};

// The writer's hard values: ties and near ties of the 16th digit, values
// whose 18 digits sit on a rounding boundary, powers of ten, the ends of
// the range, subnormals, and any double at all.
std::vector<double> WriterCases(std::uint64_t seed)
{
    Cases cases(seed);
    std::vector<double> values;
    const char *tails[] = { "5", "50", "500", "5000000000001", "49999999999", "4999", "5001",
        "499999999999999999999", "500000000000000000001", "9999999", "0000001" };
    for (int i = 0; i < 60000; ++i) {
        // 15 digits, then a tail that puts the 16th digit on 4 or 5.
        const std::string text = cases.digits(1) + "." + cases.digits(14, false)
            + tails[cases.below(std::size(tails))] + "e" + std::to_string(cases.exponent());
        const double value = std::strtod(text.c_str(), nullptr);
        values.push_back(value);
        values.push_back(std::nextafter(value, 0.0));
        values.push_back(std::nextafter(value, DBL_MAX));
    }
    for (int i = 0; i < 30000; ++i) {
        // Exact ties: 16-digit integers ending in 5, and x.5 with 15 digits.
        values.push_back(std::strtod((cases.digits(15) + "5").c_str(), nullptr));
        values.push_back(std::strtod((cases.digits(15) + ".5").c_str(), nullptr));
        values.push_back(std::strtod((cases.digits(14) + ".5").c_str(), nullptr) / 10);
    }
    for (int k = -323; k <= 308; ++k) {
        const double power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        double below = power, above = power;
        for (int step = 0; step < 8; ++step) {
            values.push_back(below);
            values.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, DBL_MAX);
        }
    }
    for (int i = 0; i < 20000; ++i) {
        values.push_back(
            std::bit_cast<double>(cases.below(std::uint64_t { 1 } << 52) + 1)); // subnormal
        values.push_back(std::nextafter(DBL_MAX, 0.0)
            - static_cast<double>(cases.below(1000)) * std::ldexp(1.0, 971));
        values.push_back(std::ldexp(1.0 + static_cast<double>(cases.below(1 << 20)) / (1 << 20),
            static_cast<int>(cases.below(2098)) - 1074));
    }
    for (int i = 0; i < 100000; ++i)
        values.push_back(cases.anyFiniteDouble());
    for (double edge : { DBL_MAX, DBL_MIN, std::nextafter(DBL_MIN, 0.0),
             std::numeric_limits<double>::denorm_min(), 1.0, 0.1, 0.5, 9007199254740992.0 })
        values.push_back(edge);
    std::vector<double> signed_;
    for (double value : values)
        if (value != 0.0 && std::isfinite(value))
            signed_.push_back(cases.coin() ? -value : value);
    return signed_;
}

// The exact decimal expansion of a double's midpoint with its successor.
std::string Midpoint(double value)
{
    // value and its successor share an exponent; their midpoint has one
    // more bit, and every binary fraction is a finite decimal.
    const double next = std::nextafter(value, DBL_MAX);
    char text[1200];
    // %.1100Lg of the long double midpoint: exact, as 64 bits hold 54.
    std::snprintf(text, sizeof text, "%.1100Lg", (static_cast<long double>(value) + next) / 2);
    return text;
}

// A text made of the reader's grammar parts, each there or not, with
// exponents of every length around the stop at 500, and now and then one
// character out of place.
std::string GrammarText(Cases &cases)
{
    const auto some = [&](const char *choices) {
        const std::string options(choices);
        return std::string(1, options[cases.below(options.size())]);
    };
    const auto maybe = [&](const std::string &part) { return cases.coin() ? part : std::string(); };
    std::string exponent = std::string(cases.below(4), '0');
    const unsigned near500[] = { 49, 50, 499, 500, 501, 4999, 5000, 0, 5 };
    exponent += std::to_string(cases.coin() ? near500[cases.below(std::size(near500))]
                                            : static_cast<unsigned>(cases.below(6000)));
    std::string text = std::string(cases.below(3), ' ') + maybe(some("+-"))
        + maybe(std::string(cases.below(2), '0') + cases.digits(1 + cases.below(3)))
        + maybe(some(".,") + cases.digits(cases.below(4), false))
        + maybe(some("Ee") + maybe(some("+-")) + maybe(exponent))
        + std::string(cases.below(3), ' ');
    if (cases.below(4) == 0)
        text.insert(cases.below(text.size() + 1), some(" +-.,Ee\t0x"));
    return text;
}

// The reader's hard texts: midpoints between doubles whole and cut, long
// significands, the ends of both ranges, and texts of random characters.
std::vector<std::string> ReaderCases(std::uint64_t seed)
{
    Cases cases(seed);
    std::vector<std::string> texts;
    for (int i = 0; i < 25000; ++i) {
        double value = std::fabs(cases.anyFiniteDouble());
        if (i % 4 == 0)
            value = std::ldexp(1.0 + static_cast<double>(cases.below(1 << 30)) / (1 << 30),
                static_cast<int>(cases.below(120)) - 60);
        if (value >= DBL_MAX)
            continue;
        std::string midpoint = Midpoint(value);
        texts.push_back(midpoint);
        // Cut after 17 to 40 significant digits, and one more in the last place.
        const std::size_t e = midpoint.find('e');
        const std::string mantissa = midpoint.substr(0, e);
        const std::string exponentPart = e == std::string::npos ? "" : midpoint.substr(e);
        const std::size_t keep = std::min(mantissa.size(), 18 + cases.below(24));
        texts.push_back(mantissa.substr(0, keep) + exponentPart);
        texts.push_back(mantissa.substr(0, keep) + "1" + exponentPart);
        texts.push_back(mantissa.substr(0, keep) + "0000000000000000000001" + exponentPart);
    }
    for (int i = 0; i < 40000; ++i) {
        // Significands beyond 2^64, with a fraction and an exponent.
        const std::size_t whole = 1 + cases.below(28);
        texts.push_back(cases.digits(whole) + "." + cases.digits(cases.below(12), false) + "e"
            + std::to_string(cases.exponent() - static_cast<int>(whole)));
        // Near 2^53, 2^64 and their midpoints, with a far tail.
        const char *heads[] = { "9007199254740993", "9007199254740995", "18446744073709551617",
            "18446744073709551615", "18446744073709550592", "4503599627370497" };
        texts.push_back(std::string(heads[cases.below(std::size(heads))]) + "."
            + std::string(cases.below(25), '0') + (cases.coin() ? "1" : "0"));
    }
    for (int i = 0; i < 20000; ++i) {
        // The ends of the double range, and of the extended one.
        const char *ends[] = { "1.797693134862315", "1.797693134862316", "2.225073858507201",
            "4.940656458412465", "2.470328229206232", "1.18973149535723176", "3.64519953188247",
            "1.0", "9.99999999999999" };
        const int exponents[] = { 308, 308, -308, -324, -324, 4932, -4951, 4932, 307 };
        const std::size_t which = cases.below(std::size(ends));
        texts.push_back(std::string(ends[which]) + cases.digits(cases.below(10), false) + "e"
            + std::to_string(exponents[which] + static_cast<int>(cases.below(3)) - 1));
        // Many digits against a large opposite exponent.
        const std::size_t many = 300 + cases.below(200);
        texts.push_back(cases.digits(many) + "e-" + std::to_string(many + cases.below(40) - 20));
    }
    const char alphabet[] = " +-0123456789.,Ee";
    for (int i = 0; i < 40000; ++i) {
        std::string text;
        for (std::size_t n = cases.below(12); n > 0; --n)
            text += alphabet[cases.below(sizeof alphabet - 1)];
        texts.push_back(text);
    }
    for (int i = 0; i < 30000; ++i)
        texts.push_back(GrammarText(cases));
    return texts;
}

// The model itself, on the worked examples of the two algorithms.
TEST(TheReference, WritesTheWorkedExamples)
{
    const std::pair<double, const char *> examples[] = { { 0.0, "0" }, { -0.0, "0" },
        { 2.5, "2,5" }, { -2.5, "-2,5" }, { 1.0 / 3, "0,333333333333333" },
        { 2.0 / 3, "0,666666666666667" }, { 0.1 + 0.2, "0,3" },
        { std::nextafter(19.25, 0.0), "19,25" }, { 0.0001, "0,0001" }, { 0.00001, "1E-5" },
        { 9.999999999999995e-5, "0,0001" }, { 999999999999999.4, "999999999999999" },
        { 999999999999999.6, "1E15" }, { 1234567890123456.0, "1,23456789012346E15" },
        { 1e100, "1E100" }, { DBL_MAX, "1,79769313486232E308" },
        { std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324" } };
    for (const auto &[value, text] : examples)
        EXPECT_EQ(ToUtf8(reference::FormatResult(value, u',')), text) << value;
}

TEST(TheReference, ReadsTheWorkedExamples)
{
    using reference::ReadOutcome;
    const std::pair<const char *, ReadOutcome> examples[]
        = { { "2,5", { ReadOutcome::Value, 2.5 } }, { ",", { ReadOutcome::Value, 0.0 } },
              { " 2,5 ", { ReadOutcome::Value, 2.5 } }, { "1E", { ReadOutcome::Value, 1.0 } },
              { "1E0000000005", { ReadOutcome::Value, 1e5 } },
              { "-0", { ReadOutcome::Value, -0.0 } }, { "E3", { ReadOutcome::Refused } },
              { "2,5,1", { ReadOutcome::Refused } }, { "- 5", { ReadOutcome::Refused } },
              { "1E1000", { ReadOutcome::Overflow } }, { "1E5000", { ReadOutcome::Refused } },
              { "1E-400", { ReadOutcome::Value, 0.0 } }, { "0", { ReadOutcome::Value, 0.0 } },
              { "05", { ReadOutcome::Value, 5.0 } }, { "5,", { ReadOutcome::Value, 5.0 } },
              { ",5", { ReadOutcome::Value, 0.5 } }, { "1E3", { ReadOutcome::Value, 1e3 } },
              { "1e3", { ReadOutcome::Value, 1e3 } }, { "2.5", { ReadOutcome::Refused } },
              { "", { ReadOutcome::Refused } }, { " ", { ReadOutcome::Refused } },
              { "-,", { ReadOutcome::Value, -0.0 } }, { "+", { ReadOutcome::Refused } },
              { "1E+", { ReadOutcome::Value, 1.0 } },
              { " -2,5e-1  ", { ReadOutcome::Value, -0.25 } }, { "1 E3", { ReadOutcome::Refused } },
              { "1E 3", { ReadOutcome::Refused } }, { "++1", { ReadOutcome::Refused } },
              { "\t1", { ReadOutcome::Refused } }, { "0x1F", { ReadOutcome::Refused } },
              { "inf", { ReadOutcome::Refused } }, { "1 000", { ReadOutcome::Refused } },
              // The exponent's digits stop once those read make 500 or more.
              { "1E0500", { ReadOutcome::Overflow } }, { "1E05000", { ReadOutcome::Refused } },
              { "1E-0499", { ReadOutcome::Value, 0.0 } }, { "1E4999", { ReadOutcome::Refused } },
              { "1E-4999", { ReadOutcome::Value, 0.0 } }, { "1E499 ", { ReadOutcome::Overflow } },
              { "1E5001", { ReadOutcome::Refused } } };
    for (const auto &[text, outcome] : examples)
        EXPECT_TRUE(Same(reference::ReadDecimal(Ascii(text), u','), outcome))
            << text << ": " << reference::Describe(reference::ReadDecimal(Ascii(text), u','));
    EXPECT_TRUE(Same(
        reference::ReadDecimal(Ascii(std::string(400, '7')), u','), { ReadOutcome::Overflow }));
    EXPECT_TRUE(Same(reference::ReadDecimal(Ascii("," + std::string(400, '0') + "1"), u','),
        { ReadOutcome::Value, 0.0 }));
    // Past the extended range in its significand alone.
    EXPECT_TRUE(Same(
        reference::ReadDecimal(Ascii(std::string(4933, '9')), u','), { ReadOutcome::Refused }));
}

TEST(AgainstTheReference, TheWriterGivesTheReferenceTextForEveryCase)
{
    const std::uint64_t seed = Seed();
    int differences = 0;
    std::size_t count = 0;
    for (double value : WriterCases(seed)) {
        ++count;
        const std::u16string expected = reference::FormatResult(value, u',');
        const std::u16string written = FormatResult(value, u',');
        if (written != expected && ++differences <= 10)
            ADD_FAILURE() << std::hexfloat << value << " (" << std::setprecision(20) << value
                          << "): written " << ToUtf8(written) << ", the algorithm gives "
                          << ToUtf8(expected) << " (seed " << seed << ")";
    }
    EXPECT_EQ(differences, 0) << "of " << count << " values";
}

TEST(AgainstTheReference, TheReaderGivesTheReferenceOutcomeForEveryCase)
{
    const std::uint64_t seed = Seed();
    int differences = 0;
    std::size_t count = 0;
    for (const std::string &text : ReaderCases(seed)) {
        ++count;
        const std::u16string field = Ascii(text);
        const reference::ReadOutcome expected = reference::ReadDecimal(field, u'.');
        const reference::ReadOutcome read = ReadWithTheProduct(field);
        if (!Same(read, expected) && ++differences <= 10)
            ADD_FAILURE() << "\"" << text << "\": " << reference::Describe(read)
                          << ", the algorithm gives " << reference::Describe(expected) << " (seed "
                          << seed << ")";
    }
    EXPECT_EQ(differences, 0) << "of " << count << " texts";
}

// Texts made of the whole reader's parts (spaces, signs, the prefixes,
// decimal and hexadecimal digits, leading zeros) and of characters it
// refuses, around the ends of the 32-bit range.
TEST(AgainstTheReference, TheWholeReaderGivesTheReferenceOutcomeForEveryCase)
{
    const std::uint64_t seed = Seed();
    reference::SeededCases cases(seed);
    const char *const parts[] = { " ", "+", "-", "$", "x", "X", "0x", "0X", "0", "00000000", "1",
        "7", "9", "F", "f", "a", "G", ",", "E", "2147483647", "2147483648", "214748364", "FFFFFFFF",
        "80000000", "100000000", "\t" };
    int differences = 0;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        std::string text;
        for (std::uint64_t n = cases.below(6); n > 0; --n)
            text += parts[cases.below(std::size(parts))];
        const std::u16string field = Ascii(text);
        std::optional<std::int32_t> read;
        try {
            read = ReadWholeField(field);
        } catch (const EConvertError &) {
        }
        if (read != reference::ReadWhole(field) && ++differences <= 10)
            ADD_FAILURE() << "\"" << text << "\": the reader and the grammar differ (seed " << seed
                          << ")";
    }
    EXPECT_EQ(differences, 0) << "of " << count << " texts";
}

} // namespace
