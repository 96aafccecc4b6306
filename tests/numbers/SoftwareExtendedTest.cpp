// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended type against the x87's own long double: the same
// fields, bit for bit, for every operation of the arithmetic, the reader and
// the writer, on millions of seeded operands spread over the whole range,
// and the same faults from the formulas' rules.
//
// Another seed or more operations:
//   KVARNEL_DIFFERENTIAL_SEED=7 KVARNEL_DIFFERENTIAL_OPERATIONS=100000000
//       build/tests/numbers/numbers_tests --gtest_filter='SoftwareExtended*'

#include "numbers/SoftwareExtended.h"
#include "numbers/Extended.h"
#include "numbers/PowersOfTen.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace kvarnel;

namespace {

static_assert(KVARNEL_HAS_X87_LONG_DOUBLE, "the comparison needs the x87's long double");

std::uint64_t EnvironmentNumber(const char *name, std::uint64_t otherwise)
{
    const char *text = std::getenv(name);
    return text ? std::strtoull(text, nullptr, 10) : otherwise;
}

long double FromFields(const ExtendedFields &f)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &f.significand, sizeof f.significand);
    const auto top = static_cast<std::uint16_t>(f.biasedExponent | (f.negative ? 0x8000 : 0));
    bytes[8] = static_cast<unsigned char>(top & 0xFF);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string Show(const ExtendedFields &f)
{
    char text[64];
    std::snprintf(text, sizeof text, "%c%04X:%016llX", f.negative ? '-' : '+', f.biasedExponent,
        static_cast<unsigned long long>(f.significand));
    return text;
}

// One operand in both types, from the same fields.
struct Operand {
    long double hardware;
    SoftwareExtended software;
};

Operand Of(const ExtendedFields &f)
{
    return { FromFields(f),
        SoftwareExtended::FromFields(f.negative, f.biasedExponent, f.significand) };
}

class Operands {
public:
    explicit Operands(std::uint64_t seed)
        : random_(seed)
    {
    }

    std::uint64_t bits() { return random_(); }
    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    // Normal, subnormal and extreme exponents, zeros of both signs, values
    // that doubles and whole numbers bring, and significands whose low bits
    // make ties and near ties.
    ExtendedFields any()
    {
        const bool negative = random_() & 1;
        std::uint64_t significand = random_() | (std::uint64_t { 1 } << 63);
        switch (below(16)) {
        case 0: // zero
            return { negative, 0, 0 };
        case 1: // subnormal
            return { negative, 0, (random_() >> below(64)) & ~(std::uint64_t { 1 } << 63) };
        case 2: // near the least normal
            return { negative, static_cast<std::uint16_t>(1 + below(80)), significand };
        case 3: // near the largest
            return { negative, static_cast<std::uint16_t>(0x7FFE - below(80)), significand };
        case 4: // few significant bits: exact sums, products and ties
            significand &= ~((std::uint64_t { 1 } << below(64)) - 1);
            significand |= std::uint64_t { 1 } << 63;
            [[fallthrough]];
        case 5:
        case 6:
        case 7: // the values of formulas
            return { negative, static_cast<std::uint16_t>(0x3FFF - 80 + below(160)), significand };
        case 8: { // a double
            double value;
            const std::uint64_t raw = random_();
            std::memcpy(&value, &raw, sizeof value);
            if (!std::isfinite(value))
                value = 1.5;
            return FieldsOf(static_cast<long double>(value));
        }
        case 9: // all ones below the top, or just the top
            return { negative, static_cast<std::uint16_t>(1 + below(0x7FFE)),
                random_() & 1 ? ~std::uint64_t { 0 } : std::uint64_t { 1 } << 63 | below(4) };
        default:
            return { negative, static_cast<std::uint16_t>(1 + below(0x7FFE)), significand };
        }
    }

    // A second operand close in exponent to the first, for cancellations
    // and roundings of sums.
    ExtendedFields near(const ExtendedFields &a)
    {
        ExtendedFields b = any();
        if (a.biasedExponent > 0 && (random_() & 1)) {
            const int shift = static_cast<int>(below(130)) - 65;
            const int exponent = std::clamp(static_cast<int>(a.biasedExponent) + shift, 1, 0x7FFE);
            b.biasedExponent = static_cast<std::uint16_t>(exponent);
            b.significand |= std::uint64_t { 1 } << 63;
            if (random_() & 1)
                b.significand = a.significand ^ (random_() >> below(64));
            b.significand |= std::uint64_t { 1 } << 63;
        }
        return b;
    }

private:
    std::mt19937_64 random_;
};

class Differences {
public:
    void check(const char *what, const ExtendedFields &operandA, const ExtendedFields &operandB,
        long double hardware, SoftwareExtended software)
    {
        ++count_;
        const ExtendedFields expected = FieldsOf(hardware);
        const ExtendedFields got = FieldsOf(software);
        if (expected == got)
            return;
        if (++differences_ <= 10)
            ADD_FAILURE() << what << " " << Show(operandA) << " " << Show(operandB) << ": x87 "
                          << Show(expected) << ", software " << Show(got);
    }

    void checkDouble(
        const char *what, const ExtendedFields &operand, double hardware, double software)
    {
        ++count_;
        std::uint64_t x, y;
        std::memcpy(&x, &hardware, sizeof x);
        std::memcpy(&y, &software, sizeof y);
        if (x == y)
            return;
        if (++differences_ <= 10)
            ADD_FAILURE() << what << " " << Show(operand) << ": x87 " << std::hexfloat << hardware
                          << ", software " << software;
    }

    std::uint64_t count() const { return count_; }
    std::uint64_t differences() const { return differences_; }

private:
    std::uint64_t count_ = 0;
    std::uint64_t differences_ = 0;
};

TEST(SoftwareExtended, KnownValues)
{
    const SoftwareExtended third = SoftwareExtended(1.0) / SoftwareExtended(3.0);
    EXPECT_EQ(FieldsOf(third), (ExtendedFields { false, 0x3FFD, 0xAAAAAAAAAAAAAAABu }));
    EXPECT_EQ(FieldsOf(SoftwareExtended(0.0) / SoftwareExtended(0.0)),
        (ExtendedFields { true, 0x7FFF, 0xC000000000000000u }));
    EXPECT_TRUE((SoftwareExtended::Largest() * SoftwareExtended(2.0)).isInfinity());
    EXPECT_EQ(
        FieldsOf(SoftwareExtended(1.0) - SoftwareExtended(1.0)), FieldsOf(SoftwareExtended(0.0)));
    EXPECT_TRUE((SoftwareExtended(-0.0) + SoftwareExtended(-0.0)).negative());
    EXPECT_EQ(SoftwareExtended(2.5).roundToInteger().toDouble(), 2.0);
    EXPECT_EQ(SoftwareExtended(-3.5).roundToInteger().toDouble(), -4.0);
    EXPECT_EQ(
        SoftwareExtended(std::uint64_t { 1000000000000000000u }).toUInt64(), 1000000000000000000u);
    EXPECT_EQ(SoftwareExtended(std::numeric_limits<double>::denorm_min()).toDouble(),
        std::numeric_limits<double>::denorm_min());
    // 2^-16445, the least subnormal, halved: a tie with zero, to the even zero.
    const SoftwareExtended least = SoftwareExtended::FromFields(false, 0, 1);
    EXPECT_TRUE((least / SoftwareExtended(2.0)).isZero());
    EXPECT_EQ(FieldsOf(least * SoftwareExtended(1.5)), (ExtendedFields { false, 0, 2 }));
}

TEST(SoftwareExtended, GivesTheX87sBitsForEveryOperation)
{
    const std::uint64_t seed = EnvironmentNumber("KVARNEL_DIFFERENTIAL_SEED", 20261222);
    const std::uint64_t operations = EnvironmentNumber("KVARNEL_DIFFERENTIAL_OPERATIONS", 10000000);
    Operands operands(seed);
    Differences differences;
    while (differences.count() < operations) {
        const ExtendedFields a = operands.any();
        const ExtendedFields b = operands.near(a);
        const Operand x = Of(a);
        const Operand y = Of(b);
        differences.check("+", a, b, x.hardware + y.hardware, x.software + y.software);
        differences.check("-", a, b, x.hardware - y.hardware, x.software - y.software);
        differences.check("*", a, b, x.hardware * y.hardware, x.software * y.software);
        differences.check("/", a, b, x.hardware / y.hardware, x.software / y.software);
        differences.checkDouble("store", a, static_cast<double>(x.hardware), x.software.toDouble());
        differences.check("rint", a, a, std::rint(x.hardware), x.software.roundToInteger());
        // The reader's step: M × 10 + digit.
        const int digit = static_cast<int>(operands.below(10));
        differences.check("x10+d", a, b, x.hardware * 10.0L + static_cast<long double>(digit),
            x.software * SoftwareExtended(10) + SoftwareExtended(digit));
        // The reader's and the writer's scaling, and the writer's tenth.
        const int n = static_cast<int>(operands.below(10300)) - 5150;
        differences.check(
            "scale", a, b, ScaleByPowerOfTen(x.hardware, n), ScaleByPowerOfTen(x.software, n));
        differences.check("/10", a, b, std::rint(x.hardware / 10.0L),
            (x.software / SoftwareExtended(10)).roundToInteger());
    }
    EXPECT_EQ(differences.differences(), 0u)
        << "of " << differences.count() << " operations (seed " << seed << ")";
}

// Doubles near every boundary of the double format, through the store.
TEST(SoftwareExtended, StoresToDoubleAsTheX87Does)
{
    Differences differences;
    Operands operands(7);
    for (int exponent = -1100; exponent <= 1030; ++exponent) {
        for (int i = 0; i < 200; ++i) {
            // Significands with ties and near ties at the double's 53rd bit.
            std::uint64_t significand = operands.bits() | (std::uint64_t { 1 } << 63);
            switch (i % 4) {
            case 0:
                significand = (significand & ~std::uint64_t { 0x7FF }) | 0x400;
                break;
            case 1:
                significand = (significand & ~std::uint64_t { 0x7FF }) | 0x3FF;
                break;
            case 2:
                significand |= 0x7FF;
                break;
            default:
                break;
            }
            const ExtendedFields f { (i & 8) != 0, static_cast<std::uint16_t>(0x3FFF + exponent),
                significand };
            const Operand x = Of(f);
            differences.checkDouble(
                "store", f, static_cast<double>(x.hardware), x.software.toDouble());
        }
    }
    EXPECT_EQ(differences.differences(), 0u) << "of " << differences.count();
}

// The formulas' faults from the same rules over both types.
TEST(SoftwareExtended, RaisesTheSameFaultsAsTheX87)
{
    enum class Outcome { Value, InvalidOp, ZeroDivide, Overflow };
    const auto run = [](auto operation) -> std::pair<Outcome, double> {
        try {
            return { Outcome::Value, operation() };
        } catch (const EInvalidOp &) {
            return { Outcome::InvalidOp, 0 };
        } catch (const EZeroDivide &) {
            return { Outcome::ZeroDivide, 0 };
        } catch (const EOverflow &) {
            return { Outcome::Overflow, 0 };
        }
    };
    using Hardware = BasicExtended<long double>;
    using Software = BasicExtended<SoftwareExtended>;
    Operands operands(11);
    int differences = 0;
    for (int i = 0; i < 200000; ++i) {
        const ExtendedFields a = operands.any();
        const ExtendedFields b
            = operands.below(8) == 0 ? ExtendedFields { false, 0, 0 } : operands.near(a);
        const Operand x = Of(a);
        const Operand y = Of(b);
        const Hardware hx = Hardware::FromRaw(x.hardware), hy = Hardware::FromRaw(y.hardware);
        const Software sx = Software::FromRaw(x.software), sy = Software::FromRaw(y.software);
        const std::pair<Outcome, double> pairs[][2] = {
            { run([&] { return (hx + hy).toDouble(); }),
                run([&] { return (sx + sy).toDouble(); }) },
            { run([&] { return (hx - hy).toDouble(); }),
                run([&] { return (sx - sy).toDouble(); }) },
            { run([&] { return (hx * hy).toDouble(); }),
                run([&] { return (sx * sy).toDouble(); }) },
            { run([&] { return (hx / hy).toDouble(); }),
                run([&] { return (sx / sy).toDouble(); }) },
        };
        for (const auto &pair : pairs) {
            const bool same = pair[0].first == pair[1].first
                && std::memcmp(&pair[0].second, &pair[1].second, sizeof(double)) == 0;
            if (!same && ++differences <= 10)
                ADD_FAILURE() << Show(a) << " " << Show(b) << ": outcome "
                              << static_cast<int>(pair[0].first) << " against "
                              << static_cast<int>(pair[1].first);
        }
    }
    EXPECT_EQ(differences, 0);
}

} // namespace
