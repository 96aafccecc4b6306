// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/BlendStrengthCalculator.h"
#include "DoubleDivisionBlends.h"
#include "Shown.h"
#include "numbers/Numbers.h"
#include "support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace kvarnel;
using namespace kvarnel::BlendStrengthCalculator;

namespace {

TEST(BlendStrengthCalculator, WorkedExamples)
{
    for (const worked::Blend &c : worked::kBlend)
        EXPECT_EQ(Shown(ComputeBlendStrength(Decimal(c.firstVolume), Whole(c.firstStrength),
                      Decimal(c.secondVolume), Whole(c.secondStrength))),
            c.mixture)
            << c.firstVolume << " " << c.secondVolume;
}

TEST(BlendStrengthCalculator, DividesInExtendedAndRoundsOnce)
{
    for (const worked::Blend &c : kBlendsThatADoubleDivisionGetsWrong)
        EXPECT_EQ(Shown(ComputeBlendStrength(Decimal(c.firstVolume), Whole(c.firstStrength),
                      Decimal(c.secondVolume), Whole(c.secondStrength))),
            c.mixture)
            << c.firstVolume << " " << c.firstStrength << " " << c.secondVolume << " "
            << c.secondStrength;
}

TEST(BlendStrengthCalculator, AZeroSumOfVolumesIsAFault)
{
    EXPECT_THROW(ComputeBlendStrength(0, 40, 0, 96), EInvalidOp);
    EXPECT_THROW(ComputeBlendStrength(0, 0, 0, 0), EInvalidOp);
    EXPECT_THROW(ComputeBlendStrength(1, 40, -1, 96), EZeroDivide);
    EXPECT_THROW(ComputeBlendStrength(1, 40, -1, 40), EInvalidOp); // 40 - 40 over 0
}

TEST(BlendStrengthCalculator, KeepsTheWideRangeUntilTheEnd)
{
    // The products exceed the double range; the mean does not.
    EXPECT_EQ(ComputeBlendStrength(DBL_MAX, 96, DBL_MAX, 96), 96.0);
}

} // namespace
