// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The heads to set aside at the start of a run. Each result is rounded once
// to a double; a result beyond the double range throws EOverflow.
//
//   ComputeAbsoluteAlcohol(10, 40)              -> 4 litres
//   ComputeHeadsFromAbsoluteAlcohol(4)          -> 200 millilitres (5 %)
//   ComputeAbsoluteAlcohol(0.7, 55)             -> 0.38499999999999995…
//   ComputeHeadsFromAbsoluteAlcohol(that)       -> 19.249999999999996…
//   ComputeRawSpiritHeads(6)                    -> 300 millilitres (50 per kg)

#include <cstdint>

namespace kvarnel::HeadsCutCalculator {

// strength × volume ÷ 100: litres of absolute alcohol.
double ComputeAbsoluteAlcohol(double volumeLitres, std::int32_t strengthDegrees);

// 5 % of the absolute alcohol, in millilitres: first the alcohol in
// millilitres (stored), then × 5 ÷ 100.
double ComputeHeadsFromAbsoluteAlcohol(double absoluteAlcoholLitres);

// 50 millilitres per kilogram of sugar in a raw-spirit run.
double ComputeRawSpiritHeads(double sugarKilograms);

} // namespace kvarnel::HeadsCutCalculator
