// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/BlendStrengthCalculator.h"

#include "numbers/Extended.h"

namespace kvarnel::BlendStrengthCalculator {

double ComputeBlendStrength(double firstVolumeLitres, std::int32_t firstStrengthDegrees,
    double secondVolumeLitres, std::int32_t secondStrengthDegrees)
{
    const Extended firstVolume(firstVolumeLitres);
    const Extended secondVolume(secondVolumeLitres);
    const Extended weightedSum = Extended(firstStrengthDegrees) * firstVolume
        + Extended(secondStrengthDegrees) * secondVolume;
    return (weightedSum / (firstVolume + secondVolume)).toDouble();
}

} // namespace kvarnel::BlendStrengthCalculator
