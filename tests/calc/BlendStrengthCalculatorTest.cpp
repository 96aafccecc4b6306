#include "BlendStrengthCalculator.h"
#include "Numbers.h"
#include "Shown.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace kvarnel;
using namespace kvarnel::BlendStrengthCalculator;

namespace {

TEST(BlendStrengthCalculator, WorkedExamples)
{
    struct {
        double firstVolume;
        std::int32_t firstStrength;
        double secondVolume;
        std::int32_t secondStrength;
        const char *mixture;
    } const cases[] = {
        { 1, 40, 1, 41, "40,5" },
        { 3, 40, 1, 0, "30" },
        { 0.5, 96, 1.5, 40, "54" },
        { 10, 96, 15, 0, "38,4" },
        { 0.3, 70, 0.7, 40, "49" },
        { 1, 40, 2, 96, "77,3333333333333" },
        { 2, 40, 1, 45, "41,6666666666667" },
        { 2, 45, 0, 90, "45" },
        { 1, 150, 1, 50, "100" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ComputeBlendStrength(
                      c.firstVolume, c.firstStrength, c.secondVolume, c.secondStrength)),
            c.mixture)
            << c.firstVolume << " " << c.secondVolume;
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
