// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/HeadsCutCalculator.h"
#include "Shown.h"
#include "numbers/Numbers.h"
#include "support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace kvarnel;
using namespace kvarnel::HeadsCutCalculator;

namespace {

TEST(HeadsCutCalculator, WorkedExamples)
{
    for (const worked::HeadsCut &c : worked::kHeadsCut) {
        const double alcohol = ComputeAbsoluteAlcohol(Decimal(c.volume), Whole(c.strength));
        EXPECT_EQ(Shown(alcohol), c.alcohol) << c.volume << " " << c.strength;
        EXPECT_EQ(Shown(ComputeHeadsFromAbsoluteAlcohol(alcohol)), c.heads) << c.volume;
    }
    for (const worked::RawSpirit &c : worked::kRawSpirit)
        EXPECT_EQ(Shown(ComputeRawSpiritHeads(Decimal(c.sugar))), c.heads) << c.sugar;
}

TEST(HeadsCutCalculator, ANegativeStrengthGivesNegativeResults)
{
    const double alcohol = ComputeAbsoluteAlcohol(10, -40);
    EXPECT_EQ(Shown(alcohol), "-4");
    EXPECT_EQ(Shown(ComputeHeadsFromAbsoluteAlcohol(alcohol)), "-200");
}

TEST(HeadsCutCalculator, RoundsEachNamedResultOnce)
{
    // 55 × 0.7 ÷ 100 in extended precision, then to a double: just below 0.385.
    const double alcohol = ComputeAbsoluteAlcohol(0.7, 55);
    EXPECT_EQ(alcohol, std::nextafter(0.385, 0.0));
    EXPECT_EQ(ComputeHeadsFromAbsoluteAlcohol(alcohol), std::nextafter(19.25, 0.0));
    EXPECT_EQ(ComputeRawSpiritHeads(1.15), std::nextafter(57.5, 0.0));
}

TEST(HeadsCutCalculator, OverflowsOnlyAtTheRoundingToDouble)
{
    // 100 × DBL_MAX ÷ 100 passes through a value beyond the double range.
    EXPECT_EQ(ComputeAbsoluteAlcohol(DBL_MAX, 100), DBL_MAX);
    EXPECT_THROW(ComputeAbsoluteAlcohol(DBL_MAX, 101), EOverflow);
    EXPECT_THROW(ComputeHeadsFromAbsoluteAlcohol(1e306), EOverflow); // × 1000 is stored
    EXPECT_THROW(ComputeRawSpiritHeads(DBL_MAX / 10), EOverflow);
    EXPECT_THROW(ComputeRawSpiritHeads(-DBL_MAX / 10), EOverflow);
}

} // namespace
