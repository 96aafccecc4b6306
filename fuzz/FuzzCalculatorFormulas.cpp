// SPDX-License-Identifier: GPL-3.0-or-later
// The three calculators' formulas on any operands against the exact model
// of their arithmetic: every named result the same double, bit for bit, or
// the same fault ended the formula. The input is two volumes and two
// strengths as they lie in memory (a double, a 32-bit whole value, a
// double, a 32-bit whole value; missing bytes are zero); a volume that is
// no finite double is no field's value, and such an input is passed over.

#include "FuzzSupport.h"
#include "calc/BlendStrengthCalculator.h"
#include "calc/HeadsCutCalculator.h"
#include "calc/WaterDilutionCalculator.h"
#include "reference/CalculatorReference.h"
#include "reference/ProductOutcome.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Operands {
    double firstVolume = 0.0;
    std::int32_t firstStrength = 0;
    double secondVolume = 0.0;
    std::int32_t secondStrength = 0;
};

Operands FromBytes(const std::uint8_t *data, std::size_t size)
{
    unsigned char raw[24] = {};
    std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
    Operands o;
    std::memcpy(&o.firstVolume, raw, 8);
    std::memcpy(&o.firstStrength, raw + 8, 4);
    std::memcpy(&o.secondVolume, raw + 12, 8);
    std::memcpy(&o.secondStrength, raw + 20, 4);
    return o;
}

void Require(bool same, const char *formula, const std::string &product, const std::string &exact,
    const Operands &o)
{
    if (same)
        return;
    char operands[160];
    std::snprintf(operands, sizeof operands, "(%a, %d, %a, %d)", o.firstVolume, o.firstStrength,
        o.secondVolume, o.secondStrength);
    fuzz::Broken(formula,
        kvarnel::FromUtf8(std::string(operands) + ": " + product + ", the formula " + exact));
}

void Compare(const char *formula, const reference::Outcome &product,
    const reference::Outcome &exact, const Operands &o)
{
    Require(reference::Identical(product, exact), formula, reference::Describe(product),
        reference::Describe(exact), o);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    namespace heads = kvarnel::HeadsCutCalculator;
    const Operands o = FromBytes(data, size);
    if (!std::isfinite(o.firstVolume) || !std::isfinite(o.secondVolume))
        return 0;

    const reference::Outcome alcohol = reference::AbsoluteAlcohol(o.firstVolume, o.firstStrength);
    Compare("the absolute alcohol", reference::OutcomeOf([&] {
        return heads::ComputeAbsoluteAlcohol(o.firstVolume, o.firstStrength);
    }),
        alcohol, o);
    for (double litres : { alcohol.value, o.secondVolume })
        Compare("the heads",
            reference::OutcomeOf([&] { return heads::ComputeHeadsFromAbsoluteAlcohol(litres); }),
            reference::HeadsFromAbsoluteAlcohol(litres), o);
    Compare("the raw-spirit heads",
        reference::OutcomeOf([&] { return heads::ComputeRawSpiritHeads(o.secondVolume); }),
        reference::RawSpiritHeads(o.secondVolume), o);
    Compare("the blend strength", reference::OutcomeOf([&] {
        return kvarnel::BlendStrengthCalculator::ComputeBlendStrength(
            o.firstVolume, o.firstStrength, o.secondVolume, o.secondStrength);
    }),
        reference::BlendStrength(o.firstVolume, o.firstStrength, o.secondVolume, o.secondStrength),
        o);

    const reference::DilutionOutcome dilution = reference::DilutionOutcomeOf([&] {
        return kvarnel::WaterDilutionCalculator::ComputeDilution(
            o.firstVolume, o.firstStrength, o.secondStrength);
    });
    const reference::DilutionOutcome exact
        = reference::Dilution(o.firstVolume, o.firstStrength, o.secondStrength);
    Require(reference::Identical(dilution, exact), "the dilution", reference::Describe(dilution),
        reference::Describe(exact), o);
    return 0;
}
