// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/HeadsCutCalculator.h"

#include "numbers/Extended.h"

namespace kvarnel::HeadsCutCalculator {

namespace {

// A strength in degrees is a percentage of alcohol by volume.
constexpr std::int32_t kPercent = 100;
constexpr std::int32_t kMillilitresPerLitre = 1000;
// The heads of a run: 5 % of its absolute alcohol, the share of the first
// fraction that home distillers set aside for its methanol and aldehydes.
constexpr std::int32_t kHeadsPercentOfAbsoluteAlcohol = 5;
// The heads of a raw-spirit run of a sugar wash: 50 millilitres for every
// kilogram of sugar in the wash.
constexpr std::int32_t kRawSpiritHeadsMillilitresPerKilogram = 50;

} // namespace

double ComputeAbsoluteAlcohol(double volumeLitres, std::int32_t strengthDegrees)
{
    return (Extended(strengthDegrees) * Extended(volumeLitres) / Extended(kPercent)).toDouble();
}

double ComputeHeadsFromAbsoluteAlcohol(double absoluteAlcoholLitres)
{
    const double millilitres
        = (Extended(absoluteAlcoholLitres) * Extended(kMillilitresPerLitre)).toDouble();
    return (Extended(millilitres) * Extended(kHeadsPercentOfAbsoluteAlcohol) / Extended(kPercent))
        .toDouble();
}

double ComputeRawSpiritHeads(double sugarKilograms)
{
    return (Extended(sugarKilograms) * Extended(kRawSpiritHeadsMillilitresPerKilogram)).toDouble();
}

} // namespace kvarnel::HeadsCutCalculator
