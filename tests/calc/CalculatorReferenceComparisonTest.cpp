// SPDX-License-Identifier: GPL-3.0-or-later
// The three calculators against the exact model of their formulas, bit for
// bit and fault for fault, on a seeded set of operands: ordinary ones as a
// user types them (volumes up to 51 litres with up to three decimals,
// strengths 0 to 100) and edge ones (any double at all, subnormals, the
// ends of the double range where a named result overflows at its store,
// zero sums of volumes, cancellations, every whole value). A formula that
// rounds one step to a double too early, or computes one in double, fails
// here; so does one that reorders its operations.
//
// Another seed: KVARNEL_REFERENCE_SEED=7 build/tests/calc/calc_tests
//     --gtest_filter='CalculatorsAgainstTheReference*'

#include "DoubleDivisionBlends.h"
#include "calc/BlendStrengthCalculator.h"
#include "calc/FieldCalculations.h"
#include "calc/HeadsCutCalculator.h"
#include "calc/WaterDilutionCalculator.h"
#include "numbers/Numbers.h"
#include "reference/CalculatorReference.h"
#include "reference/Comparisons.h"
#include "reference/NumberReference.h"
#include "reference/ProductOutcome.h"
#include "support/SeparatorGuard.h"
#include "support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace kvarnel;

namespace {

using reference::Ascii;

std::uint64_t Seed()
{
    return reference::ComparisonSeed();
}

// A decimal field as the reference reads it, with the comma.
double ReferenceDecimal(const std::string &text)
{
    const reference::ReadOutcome read = reference::ReadDecimal(Ascii(text), u',');
    EXPECT_EQ(read.kind, reference::ReadOutcome::Value) << text;
    return read.value;
}

// A caption as the reference writes it: the number and the unit, or the fault.
std::string ReferenceCaption(const reference::Outcome &outcome, const char *unit)
{
    if (outcome.fault != reference::Fault::None)
        return reference::Describe(outcome.fault);
    return ToUtf8(reference::FormatResult(outcome.value, u',')) + unit;
}

// The operands of one case; every calculator takes those it needs.
struct Operands {
    double firstVolume;
    std::int32_t firstStrength;
    double secondVolume;
    std::int32_t secondStrength;
};

// An ordinary case as typed, with the comma: two volumes and two strengths.
struct TypedFields {
    std::string firstVolume, firstStrength, secondVolume, secondStrength;
};

class Cases : public reference::SeededCases {
public:
    using SeededCases::SeededCases;

    // Up to 51 litres with up to three decimals, as a user types them.
    std::string typedVolume()
    {
        std::string text = std::to_string(below(52));
        if (const std::uint64_t decimals = below(4); decimals > 0)
            text += ',' + digits(decimals, false);
        return text;
    }

    std::string typedStrength() { return std::to_string(below(101)); }

    // A double near where the formulas' stores overflow or underflow, or
    // where they are plain.
    double edgeVolume()
    {
        const double edges[] = { 0.0, -0.0, std::numeric_limits<double>::denorm_min(), DBL_MIN,
            DBL_MAX, DBL_MAX / 1000, DBL_MAX / 50, DBL_MAX / 2, DBL_MAX / 100 * 40,
            std::ldexp(1.0, -1022) * 100, std::ldexp(1.0, -1070), 1.0, 0.1, 51.0 };
        double value = edges[below(std::size(edges))];
        for (std::uint64_t steps = below(4); steps > 0; --steps)
            value = std::nextafter(value, coin() ? DBL_MAX : -DBL_MAX);
        return coin() ? -value : value;
    }

    std::int32_t anyWhole()
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(next()));
    }

    std::int32_t edgeWhole()
    {
        const std::int32_t edges[] = { 0, 1, -1, 2, 5, 40, 96, 100, 101, 1000,
            std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::min() + 1 };
        return edges[below(std::size(edges))];
    }
};

std::vector<TypedFields> OrdinaryCases(std::uint64_t seed, int count)
{
    Cases cases(seed);
    std::vector<TypedFields> typed;
    for (int i = 0; i < count; ++i)
        typed.push_back({ cases.typedVolume(), cases.typedStrength(), cases.typedVolume(),
            cases.typedStrength() });
    return typed;
}

std::vector<Operands> EdgeCases(std::uint64_t seed)
{
    Cases cases(seed);
    std::vector<Operands> operands;
    const auto whole = [&] { return cases.coin() ? cases.edgeWhole() : cases.anyWhole(); };
    for (int i = 0; i < 20000; ++i) {
        // Any doubles and any whole values.
        operands.push_back({ cases.anyFiniteDouble(), cases.anyWhole(), cases.anyFiniteDouble(),
            cases.anyWhole() });
        // The ends of the ranges.
        operands.push_back({ cases.edgeVolume(), whole(), cases.edgeVolume(), whole() });
        // Doubles of any size around one another, so that their sums round.
        const double volume = cases.anyFiniteDouble();
        const int shift = static_cast<int>(cases.below(130)) - 65;
        double other = std::ldexp(volume, shift) * (cases.coin() ? -1 : 1)
            + static_cast<double>(cases.below(3));
        if (!std::isfinite(other))
            other = -volume;
        operands.push_back({ volume, whole(), other, whole() });
    }
    for (int i = 0; i < 5000; ++i) {
        // Sums of volumes of zero or next to it, and weighted sums that
        // cancel: the blend's faults and its largest quotients.
        const double volume = cases.coin() ? cases.anyFiniteDouble() : cases.edgeVolume();
        const std::int32_t strength = whole();
        double other = -volume;
        for (std::uint64_t steps = cases.below(3); steps > 0; --steps)
            other = std::nextafter(other, cases.coin() ? DBL_MAX : -DBL_MAX);
        operands.push_back({ volume, strength, other, cases.coin() ? strength : whole() });
        const std::int32_t opposite = strength == std::numeric_limits<std::int32_t>::min()
            ? std::numeric_limits<std::int32_t>::max()
            : -strength;
        operands.push_back({ volume, strength, volume, opposite });
        // A required strength of zero, or the strength itself.
        operands.push_back({ volume, strength, 0.0, cases.coin() ? 0 : strength });
    }
    return operands;
}

// Every formula of every calculator on one case, the product's outcome and
// the reference's side by side; a difference is described, else nothing.
std::string Difference(const Operands &o)
{
    namespace heads = HeadsCutCalculator;
    std::string found;
    const auto compare = [&](const char *formula, const reference::Outcome &product,
                             const reference::Outcome &exact) {
        if (!reference::Identical(product, exact))
            found += std::string(formula) + " gives " + reference::Describe(product)
                + ", the formula " + reference::Describe(exact) + "; ";
    };
    const reference::Outcome alcohol = reference::AbsoluteAlcohol(o.firstVolume, o.firstStrength);
    compare("absolute alcohol", reference::OutcomeOf([&] {
        return heads::ComputeAbsoluteAlcohol(o.firstVolume, o.firstStrength);
    }),
        alcohol);
    for (double litres : { alcohol.value, o.secondVolume })
        compare("heads",
            reference::OutcomeOf([&] { return heads::ComputeHeadsFromAbsoluteAlcohol(litres); }),
            reference::HeadsFromAbsoluteAlcohol(litres));
    compare("raw-spirit heads",
        reference::OutcomeOf([&] { return heads::ComputeRawSpiritHeads(o.firstVolume); }),
        reference::RawSpiritHeads(o.firstVolume));
    compare("blend strength", reference::OutcomeOf([&] {
        return BlendStrengthCalculator::ComputeBlendStrength(
            o.firstVolume, o.firstStrength, o.secondVolume, o.secondStrength);
    }),
        reference::BlendStrength(o.firstVolume, o.firstStrength, o.secondVolume, o.secondStrength));

    const reference::DilutionOutcome dilution = reference::DilutionOutcomeOf([&] {
        return WaterDilutionCalculator::ComputeDilution(
            o.firstVolume, o.firstStrength, o.secondStrength);
    });
    const reference::DilutionOutcome exactDilution
        = reference::Dilution(o.firstVolume, o.firstStrength, o.secondStrength);
    if (!reference::Identical(dilution, exactDilution))
        found += "dilution gives " + reference::Describe(dilution) + ", the formula "
            + reference::Describe(exactDilution) + "; ";
    return found;
}

std::string Show(const Operands &o)
{
    char text[160];
    std::snprintf(text, sizeof text, "(%a, %d, %a, %d)", o.firstVolume, o.firstStrength,
        o.secondVolume, o.secondStrength);
    return text;
}

Operands Read(const TypedFields &typed)
{
    return { ReferenceDecimal(typed.firstVolume), std::stoi(typed.firstStrength),
        ReferenceDecimal(typed.secondVolume), std::stoi(typed.secondStrength) };
}

// The blend's caption that a formula gives on a typed case, next to the
// reference's; the formula is the product's or a stand-in.
using BlendFormula = std::function<double(double, std::int32_t, double, std::int32_t)>;

int BlendCaptionDifferences(const std::vector<TypedFields> &typed, const BlendFormula &formula,
    std::string *first = nullptr)
{
    int differences = 0;
    for (const TypedFields &t : typed) {
        const Operands o = Read(t);
        const std::string expected
            = ReferenceCaption(reference::BlendStrength(o.firstVolume, o.firstStrength,
                                   o.secondVolume, o.secondStrength),
                "");
        const reference::Outcome given = reference::OutcomeOf([&] {
            return formula(o.firstVolume, o.firstStrength, o.secondVolume, o.secondStrength);
        });
        if (ReferenceCaption(given, "") != expected && ++differences == 1 && first)
            *first = t.firstVolume + " " + t.firstStrength + " " + t.secondVolume + " "
                + t.secondStrength + ": " + ReferenceCaption(given, "") + ", the formula "
                + expected;
    }
    return differences;
}

// The blend the issue describes: the two sums in extended, then each
// stored and divided in double wherever they fit; else as it should be.
double BlendDividedInDouble(double v1, std::int32_t s1, double v2, std::int32_t s2)
{
    const Extended weighted = Extended(s1) * Extended(v1) + Extended(s2) * Extended(v2);
    const Extended volumes = Extended(v1) + Extended(v2);
    try {
        const double quotient = weighted.toDouble() / volumes.toDouble();
        if (std::isfinite(quotient))
            return quotient;
    } catch (const EOverflow &) {
        ResetFloatingPointEnvironment();
    }
    return (weighted / volumes).toDouble();
}

// The model itself, on the worked examples of the three calculators and
// the roundings their edge cases name.
TEST(TheCalculatorReference, GivesTheWorkedExamples)
{
    for (const worked::HeadsCut &c : worked::kHeadsCut) {
        const reference::Outcome alcohol
            = reference::AbsoluteAlcohol(ReferenceDecimal(c.volume), std::stoi(c.strength));
        EXPECT_EQ(ReferenceCaption(alcohol, ""), c.alcohol) << c.volume << " " << c.strength;
        EXPECT_EQ(ReferenceCaption(reference::HeadsFromAbsoluteAlcohol(alcohol.value), ""), c.heads)
            << c.volume << " " << c.strength;
    }
    for (const worked::RawSpirit &c : worked::kRawSpirit)
        EXPECT_EQ(
            ReferenceCaption(reference::RawSpiritHeads(ReferenceDecimal(c.sugar)), ""), c.heads)
            << c.sugar;
    for (const worked::Dilution &c : worked::kDilution) {
        const reference::DilutionOutcome result = reference::Dilution(
            ReferenceDecimal(c.volume), std::stoi(c.strength), std::stoi(c.required));
        EXPECT_EQ(ReferenceCaption({ result.fault, result.waterToAdd }, ""), c.water) << c.volume;
        EXPECT_EQ(ReferenceCaption({ result.fault, result.newVolume }, ""), c.newVolume)
            << c.volume;
    }
    for (const worked::Blend &c : worked::kBlend)
        EXPECT_EQ(ReferenceCaption(reference::BlendStrength(ReferenceDecimal(c.firstVolume),
                                       std::stoi(c.firstStrength), ReferenceDecimal(c.secondVolume),
                                       std::stoi(c.secondStrength)),
                      ""),
            c.mixture)
            << c.firstVolume << " " << c.secondVolume;
}

TEST(TheCalculatorReference, RoundsOnlyTheNamedResults)
{
    using reference::Fault;
    const reference::Outcome alcohol = reference::AbsoluteAlcohol(0.7, 55);
    EXPECT_EQ(alcohol.value, std::nextafter(0.385, 0.0));
    EXPECT_EQ(reference::HeadsFromAbsoluteAlcohol(alcohol.value).value, std::nextafter(19.25, 0.0));
    EXPECT_EQ(reference::RawSpiritHeads(1.15).value, std::nextafter(57.5, 0.0));
    const reference::DilutionOutcome dilution = reference::Dilution(3, 40, 35);
    EXPECT_EQ(dilution.waterToAdd, 0.42857142857142855);
    EXPECT_EQ(dilution.newVolume, 3.0 + 0.42857142857142855);
    // Beyond the double range inside a formula, back in it at the store.
    EXPECT_EQ(reference::AbsoluteAlcohol(DBL_MAX, 100).value, DBL_MAX);
    EXPECT_EQ(reference::BlendStrength(DBL_MAX, 96, DBL_MAX, 96).value, 96.0);
    EXPECT_EQ(reference::Dilution(DBL_MAX / 4, 1000, 1000).waterToAdd, 0.0);
    // Below the normal range, one rounding to a subnormal.
    EXPECT_EQ(reference::AbsoluteAlcohol(std::numeric_limits<double>::denorm_min(), 150).value,
        std::numeric_limits<double>::denorm_min() * 2); // 1.5 ulps: the tie goes to even
}

TEST(TheCalculatorReference, EndsAFormulaWithItsFault)
{
    using reference::Fault;
    const struct {
        reference::Outcome outcome;
        Fault fault;
    } cases[] = {
        { reference::AbsoluteAlcohol(DBL_MAX, 101), Fault::Overflow },
        { reference::HeadsFromAbsoluteAlcohol(1e306), Fault::Overflow }, // × 1000 is stored
        { reference::RawSpiritHeads(-DBL_MAX / 10), Fault::Overflow },
        { reference::BlendStrength(0, 40, 0, 96), Fault::InvalidOperation },
        { reference::BlendStrength(1, 40, -1, 96), Fault::DivisionByZero },
        { reference::BlendStrength(1, 40, -1, 40), Fault::InvalidOperation },
    };
    for (const auto &c : cases)
        EXPECT_EQ(reference::Describe(c.outcome), reference::Describe(c.fault));
    EXPECT_EQ(reference::Dilution(10, 96, 0).fault, Fault::DivisionByZero);
    EXPECT_EQ(reference::Dilution(0, 96, 0).fault, Fault::InvalidOperation);
    EXPECT_EQ(reference::Dilution(10, 0, 0).fault, Fault::InvalidOperation);
    EXPECT_EQ(reference::Dilution(DBL_MAX * 0.6, 2, 1).fault, Fault::Overflow); // the new volume
}

TEST(CalculatorsAgainstTheReference, EveryFormulaGivesTheReferenceOutcomeOnEveryCase)
{
    const std::uint64_t seed = Seed();
    std::vector<Operands> operands = EdgeCases(seed);
    for (const TypedFields &typed : OrdinaryCases(seed, 40000))
        operands.push_back(Read(typed));
    int differences = 0;
    for (const Operands &o : operands)
        if (const std::string found = Difference(o); !found.empty() && ++differences <= 10)
            ADD_FAILURE() << Show(o) << ": " << found << "(seed " << seed << ")";
    EXPECT_EQ(differences, 0) << "of " << operands.size() << " cases";
}

class CalculatorCaptions : public testing::Test {
protected:
    SeparatorGuard comma { u',' };
};

// From the typed fields to the captions, as the buttons show them.
TEST_F(CalculatorCaptions, AgainstTheReferenceOnOrdinaryTypedCases)
{
    const std::uint64_t seed = Seed();
    int differences = 0;
    const auto expect
        = [&](const std::string &given, const std::string &expected, const TypedFields &t) {
              if (given != expected && ++differences <= 10)
                  ADD_FAILURE() << t.firstVolume << " " << t.firstStrength << " " << t.secondVolume
                                << " " << t.secondStrength << ": " << given << ", the formula "
                                << expected << " (seed " << seed << ")";
          };
    const std::vector<TypedFields> typed = OrdinaryCases(seed + 1, 10000);
    for (const TypedFields &t : typed) {
        const Operands o = Read(t);
        const reference::Outcome alcohol
            = reference::AbsoluteAlcohol(o.firstVolume, o.firstStrength);
        const auto heads = HeadsCutCaptions(Ascii(t.firstVolume), Ascii(t.firstStrength));
        expect(ToUtf8(heads.value()[0]) + " " + ToUtf8(heads.value()[1]),
            ReferenceCaption(alcohol, "  лит.") + " "
                + ReferenceCaption(reference::HeadsFromAbsoluteAlcohol(alcohol.value), "  мл."),
            t);
        expect(ToUtf8(RawSpiritHeadsCaption(Ascii(t.secondVolume)).value()),
            ReferenceCaption(reference::RawSpiritHeads(o.secondVolume), "  мл."), t);
        if (o.secondStrength != 0) {
            const auto water = DilutionCaptions(
                Ascii(t.firstVolume), Ascii(t.firstStrength), Ascii(t.secondStrength));
            const reference::DilutionOutcome exact
                = reference::Dilution(o.firstVolume, o.firstStrength, o.secondStrength);
            expect(ToUtf8(water.value()[0]) + " " + ToUtf8(water.value()[1]),
                ReferenceCaption({ exact.fault, exact.waterToAdd }, " литров") + " "
                    + ReferenceCaption({ exact.fault, exact.newVolume }, " литров"),
                t);
        }
        if (o.firstVolume + o.secondVolume != 0)
            expect(ToUtf8(BlendStrengthCaption(Ascii(t.firstVolume), Ascii(t.firstStrength),
                       Ascii(t.secondVolume), Ascii(t.secondStrength))
                              .value()),
                ReferenceCaption(reference::BlendStrength(o.firstVolume, o.firstStrength,
                                     o.secondVolume, o.secondStrength),
                    "  гадусов"),
                t);
    }
    EXPECT_EQ(differences, 0) << "of " << typed.size() << " typed cases";
}

// The comparison is worth its cases: a blend divided in double, which
// shows another caption for a few per cent of ordinary blends, is caught,
// and so it is on each named blend that it gets wrong.
TEST(CalculatorsAgainstTheReference, CatchesABlendDividedInDouble)
{
    for (const worked::Blend &row : kBlendsThatADoubleDivisionGetsWrong) {
        const TypedFields typed { row.firstVolume, row.firstStrength, row.secondVolume,
            row.secondStrength };
        const Operands o = Read(typed);
        EXPECT_EQ(ReferenceCaption(reference::BlendStrength(o.firstVolume, o.firstStrength,
                                       o.secondVolume, o.secondStrength),
                      ""),
            row.mixture);
        EXPECT_EQ(BlendCaptionDifferences({ typed }, BlendDividedInDouble), 1) << row.mixture;
    }
    const std::vector<TypedFields> typed = OrdinaryCases(Seed(), 2000);
    EXPECT_EQ(BlendCaptionDifferences(typed, BlendStrengthCalculator::ComputeBlendStrength), 0);
    std::string first;
    const int differences = BlendCaptionDifferences(typed, BlendDividedInDouble, &first);
    EXPECT_GT(differences, 0);
    std::printf("A blend divided in double shows another caption for %d of %zu ordinary blends, "
                "first %s\n",
        differences, typed.size(), first.c_str());
}

} // namespace
