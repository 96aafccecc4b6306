#include "HeadsCutCalculator.h"
#include "Numbers.h"
#include "Shown.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace kvarnel;
using namespace kvarnel::HeadsCutCalculator;

namespace {

TEST(HeadsCutCalculator, WorkedExamples)
{
    struct {
        double volume;
        std::int32_t strength;
        const char *alcohol, *heads;
    } const cases[] = {
        { 10, 40, "4", "200" },
        { 20, 45, "9", "450" },
        { 2.5, 96, "2,4", "120" },
        { 1.5, 37, "0,555", "27,75" },
        { 3, 33, "0,99", "49,5" },
        { 0, 40, "0", "0" },
        { 10, 0, "0", "0" },
        { 10, 150, "15", "750" },
        { 0.7, 55, "0,385", "19,25" },
        { 10, -40, "-4", "-200" },
    };
    for (const auto &c : cases) {
        const double alcohol = ComputeAbsoluteAlcohol(c.volume, c.strength);
        EXPECT_EQ(Shown(alcohol), c.alcohol) << c.volume << " " << c.strength;
        EXPECT_EQ(Shown(ComputeHeadsFromAbsoluteAlcohol(alcohol)), c.heads) << c.volume;
    }
}

TEST(HeadsCutCalculator, RoundsEachNamedResultOnce)
{
    // 55 × 0.7 ÷ 100 in extended precision, then to a double: just below 0.385.
    const double alcohol = ComputeAbsoluteAlcohol(0.7, 55);
    EXPECT_EQ(alcohol, std::nextafter(0.385, 0.0));
    EXPECT_EQ(ComputeHeadsFromAbsoluteAlcohol(alcohol), std::nextafter(19.25, 0.0));
    EXPECT_EQ(ComputeRawSpiritHeads(1.15), std::nextafter(57.5, 0.0));
}

TEST(HeadsCutCalculator, RawSpiritHeadsAreFiftyMillilitresPerKilogram)
{
    EXPECT_EQ(Shown(ComputeRawSpiritHeads(6)), "300");
    EXPECT_EQ(Shown(ComputeRawSpiritHeads(2.5)), "125");
    EXPECT_EQ(Shown(ComputeRawSpiritHeads(0.3)), "15");
    EXPECT_EQ(Shown(ComputeRawSpiritHeads(1.15)), "57,5");
    EXPECT_EQ(Shown(ComputeRawSpiritHeads(0)), "0");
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
