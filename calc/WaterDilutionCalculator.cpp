// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/WaterDilutionCalculator.h"

#include "numbers/Extended.h"

namespace kvarnel::WaterDilutionCalculator {

DilutionResult ComputeDilution(
    double volumeLitres, std::int32_t strengthDegrees, std::int32_t requiredStrengthDegrees)
{
    const Extended volume(volumeLitres);
    const double water
        = (Extended(strengthDegrees) * volume / Extended(requiredStrengthDegrees) - volume)
              .toDouble();
    const double newVolume = (volume + Extended(water)).toDouble();
    return { water, newVolume };
}

} // namespace kvarnel::WaterDilutionCalculator
