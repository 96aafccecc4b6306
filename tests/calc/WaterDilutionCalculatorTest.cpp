// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/WaterDilutionCalculator.h"
#include "Shown.h"
#include "numbers/Numbers.h"
#include "support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace kvarnel;
using namespace kvarnel::WaterDilutionCalculator;

namespace {

TEST(WaterDilutionCalculator, WorkedExamples)
{
    for (const worked::Dilution &c : worked::kDilution) {
        const DilutionResult result
            = ComputeDilution(Decimal(c.volume), Whole(c.strength), Whole(c.required));
        EXPECT_EQ(Shown(result.waterToAddLitres), c.water) << c.volume << " " << c.strength;
        EXPECT_EQ(Shown(result.newVolumeLitres), c.newVolume) << c.volume << " " << c.strength;
    }
}

TEST(WaterDilutionCalculator, StoresTheWaterBeforeAddingTheVolume)
{
    const DilutionResult result = ComputeDilution(3, 40, 35);
    EXPECT_EQ(result.waterToAddLitres, 0.42857142857142855);
    EXPECT_EQ(result.newVolumeLitres, 3.0 + 0.42857142857142855);
}

TEST(WaterDilutionCalculator, RequiredStrengthZeroIsAFault)
{
    EXPECT_THROW(ComputeDilution(10, 96, 0), EZeroDivide);
    EXPECT_THROW(ComputeDilution(0, 96, 0), EInvalidOp);
    EXPECT_THROW(ComputeDilution(10, 0, 0), EInvalidOp);
}

TEST(WaterDilutionCalculator, OverflowsAtTheRoundingToDouble)
{
    EXPECT_THROW(ComputeDilution(DBL_MAX, 96, 40), EOverflow);
    // The water fits, the new volume does not.
    EXPECT_THROW(ComputeDilution(DBL_MAX * 0.6, 2, 1), EOverflow);
    // Huge inside the formula, back in range after the division.
    EXPECT_EQ(ComputeDilution(DBL_MAX / 4, 1000, 1000).waterToAddLitres, 0.0);
}

} // namespace
