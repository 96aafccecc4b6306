// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The strength of a mixture of two liquids: the volume-weighted mean of
// their strengths, rounded once to a double (no allowance for contraction).
//
//   ComputeBlendStrength(1, 40, 1, 41)   -> 40.5
//   ComputeBlendStrength(10, 96, 15, 0)  -> 38.4
//   ComputeBlendStrength(1, 40, 2, 96)   -> 77.333…
//   ComputeBlendStrength(0, 40, 0, 96)   -> throws EInvalidOp (0 ÷ 0)
//   ComputeBlendStrength(1, 40, -1, 96)  -> throws EZeroDivide

#include <cstdint>

namespace kvarnel::BlendStrengthCalculator {

double ComputeBlendStrength(double firstVolumeLitres, std::int32_t firstStrengthDegrees,
    double secondVolumeLitres, std::int32_t secondStrengthDegrees);

} // namespace kvarnel::BlendStrengthCalculator
