#include "WaterDilutionCalculator.h"
#include "Numbers.h"
#include "Shown.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace kvarnel;
using namespace kvarnel::WaterDilutionCalculator;

namespace {

TEST(WaterDilutionCalculator, WorkedExamples)
{
    struct {
        double volume;
        std::int32_t strength, required;
        const char *water, *newVolume;
    } const cases[] = {
        { 10, 96, 40, "14", "24" },
        { 20, 55, 40, "7,5", "27,5" },
        { 1.5, 60, 45, "0,5", "2" },
        { 1, 50, 40, "0,25", "1,25" },
        { 3, 40, 35, "0,428571428571429", "3,42857142857143" },
        { 2, 90, 7, "23,7142857142857", "25,7142857142857" },
        { 1, 40, 50, "-0,2", "0,8" },
        { 5, 70, 70, "0", "5" },
        { 10, 0, 40, "-10", "0" },
        { 0, 96, 40, "0", "0" },
    };
    for (const auto &c : cases) {
        const DilutionResult result = ComputeDilution(c.volume, c.strength, c.required);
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
