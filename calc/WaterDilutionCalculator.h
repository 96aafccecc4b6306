// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Water to add to bring a spirit down to a required strength, keeping the
// amount of alcohol fixed (no allowance for contraction).
//
//   ComputeDilution(10, 96, 40) -> {14, 24}
//   ComputeDilution(1, 40, 50)  -> {-0.2, 0.8}     (a stronger target: negative water)
//   ComputeDilution(3, 40, 35)  -> {0.42857142857142855…, 3.4285714285714284…}
//   ComputeDilution(1, 40, 0)   -> throws EZeroDivide
//   ComputeDilution(0, 40, 0)   -> throws EInvalidOp

#include <cstdint>

namespace kvarnel {

struct DilutionResult {
    double waterToAddLitres;
    double newVolumeLitres;
};

namespace WaterDilutionCalculator {

// Water: strength × volume ÷ required − volume (stored);
// new volume: volume + that water (stored).
DilutionResult ComputeDilution(
    double volumeLitres, std::int32_t strengthDegrees, std::int32_t requiredStrengthDegrees);

} // namespace WaterDilutionCalculator

} // namespace kvarnel
