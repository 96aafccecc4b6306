// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An independent model of the three calculators' formulas, for the tests
// and fuzz targets to hold the calculators against. Each operation of a
// formula is one MPFR operation at 64 bits with the exponent range and the
// subnormals of the x87 extended format, rounded once, to nearest, ties to
// even; whole values enter exactly; only a formula's named result is
// rounded to a double, and that double is what a later formula takes. An
// invalid operation, a division of a non-zero number by zero and a result
// beyond its destination's range end the formula with their fault.
//
//   reference::AbsoluteAlcohol(0.7, 55)   == { None, 0.38499999999999995… }
//       (55 × the double 0.7, exact in 64 bits, is a little below 38.5;
//        ÷ 100 rounds to 64 bits, and the store rounds once more)
//   reference::BlendStrength(0, 40, 0, 96) == { InvalidOperation }
//   reference::RawSpiritHeads(DBL_MAX)     == { Overflow }   (at the store)

#include <cstdint>
#include <string>

namespace reference {

enum class Fault {
    None,
    InvalidOperation,
    DivisionByZero,
    Overflow,
};

// One named result, or the fault that ended its formula.
struct Outcome {
    Fault fault = Fault::None;
    double value = 0.0;
};

// The water-dilution calculator's two named results.
struct DilutionOutcome {
    Fault fault = Fault::None;
    double waterToAdd = 0.0;
    double newVolume = 0.0;
};

// strength × volume ÷ 100.
Outcome AbsoluteAlcohol(double volumeLitres, std::int32_t strengthDegrees);

// alcohol × 1000, stored, then × 5 ÷ 100.
Outcome HeadsFromAbsoluteAlcohol(double absoluteAlcoholLitres);

// sugar × 50.
Outcome RawSpiritHeads(double sugarKilograms);

// strength × volume ÷ required − volume, stored; then volume + that, stored.
DilutionOutcome Dilution(
    double volumeLitres, std::int32_t strengthDegrees, std::int32_t requiredStrengthDegrees);

// (first strength × first volume + second strength × second volume)
// ÷ (first volume + second volume).
Outcome BlendStrength(double firstVolumeLitres, std::int32_t firstStrengthDegrees,
    double secondVolumeLitres, std::int32_t secondStrengthDegrees);

// The same fault and the same doubles, bit for bit (a negative zero is not
// a zero).
bool Identical(const Outcome &a, const Outcome &b);
bool Identical(const DilutionOutcome &a, const DilutionOutcome &b);

// As a test shows them: "0x1.8p+1", "invalid operation", "0x1p+0 and 0x1p+1".
std::string Describe(Fault fault);
std::string Describe(const Outcome &outcome);
std::string Describe(const DilutionOutcome &outcome);

} // namespace reference
