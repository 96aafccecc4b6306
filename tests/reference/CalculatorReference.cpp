// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/CalculatorReference.h"

#include "reference/ExtendedModel.h"

#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace reference {

using model::Number;

namespace {

// Ends a formula; caught where the formula was started.
struct FormulaFault {
    Fault fault;
};

// One formula in the extended format: its operations, each rounded once,
// and the stores of its named results to doubles. MPFR's flags tell which
// fault an operation met, whatever the operands were.
class Formula {
public:
    // An operand, exact in 64 bits: a double or a whole value.
    void set(Number &into, double value) { mpfr_set_d(into.get(), value, MPFR_RNDN); }
    void set(Number &into, std::int32_t value) { mpfr_set_si(into.get(), value, MPFR_RNDN); }

    void multiply(Number &into, Number &a, Number &b) { apply(mpfr_mul, into, a, b); }
    void divide(Number &into, Number &a, Number &b) { apply(mpfr_div, into, a, b); }
    void add(Number &into, Number &a, Number &b) { apply(mpfr_add, into, a, b); }
    void subtract(Number &into, Number &a, Number &b) { apply(mpfr_sub, into, a, b); }

    // A named result: rounded once to a double, an overflow beyond its range.
    double store(Number &x)
    {
        const std::optional<double> stored = model::StoreAsDouble(x.get());
        if (!stored)
            throw FormulaFault { Fault::Overflow };
        return *stored;
    }

private:
    using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

    void apply(Operation operation, Number &into, Number &a, Number &b)
    {
        mpfr_clear_flags();
        const int ternary = operation(into.get(), a.get(), b.get(), MPFR_RNDN);
        if (mpfr_nanflag_p())
            throw FormulaFault { Fault::InvalidOperation };
        if (mpfr_divby0_p())
            throw FormulaFault { Fault::DivisionByZero };
        if (mpfr_overflow_p())
            throw FormulaFault { Fault::Overflow };
        model::Finish(into.get(), ternary);
    }

    model::ExtendedRange range_;
};

// Runs a formula that gives one named result.
template <typename Compute> Outcome Run(Compute compute)
{
    try {
        Formula formula;
        return { Fault::None, compute(formula) };
    } catch (const FormulaFault &stop) {
        return { stop.fault };
    }
}

std::string Hex(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

} // namespace

Outcome AbsoluteAlcohol(double volumeLitres, std::int32_t strengthDegrees)
{
    return Run([&](Formula &formula) {
        Number strength, volume, hundred, alcohol;
        formula.set(strength, strengthDegrees);
        formula.set(volume, volumeLitres);
        formula.set(hundred, std::int32_t { 100 });
        formula.multiply(alcohol, strength, volume);
        formula.divide(alcohol, alcohol, hundred);
        return formula.store(alcohol);
    });
}

Outcome HeadsFromAbsoluteAlcohol(double absoluteAlcoholLitres)
{
    return Run([&](Formula &formula) {
        Number alcohol, thousand, millilitres;
        formula.set(alcohol, absoluteAlcoholLitres);
        formula.set(thousand, std::int32_t { 1000 });
        formula.multiply(millilitres, alcohol, thousand);
        const double storedMillilitres = formula.store(millilitres);

        Number heads, five, hundred;
        formula.set(heads, storedMillilitres);
        formula.set(five, std::int32_t { 5 });
        formula.set(hundred, std::int32_t { 100 });
        formula.multiply(heads, heads, five);
        formula.divide(heads, heads, hundred);
        return formula.store(heads);
    });
}

Outcome RawSpiritHeads(double sugarKilograms)
{
    return Run([&](Formula &formula) {
        Number sugar, fifty, heads;
        formula.set(sugar, sugarKilograms);
        formula.set(fifty, std::int32_t { 50 });
        formula.multiply(heads, sugar, fifty);
        return formula.store(heads);
    });
}

DilutionOutcome Dilution(
    double volumeLitres, std::int32_t strengthDegrees, std::int32_t requiredStrengthDegrees)
{
    try {
        Formula formula;
        Number volume, strength, required, water;
        formula.set(volume, volumeLitres);
        formula.set(strength, strengthDegrees);
        formula.set(required, requiredStrengthDegrees);
        formula.multiply(water, strength, volume);
        formula.divide(water, water, required);
        formula.subtract(water, water, volume);
        const double storedWater = formula.store(water);

        Number waterAgain, newVolume;
        formula.set(waterAgain, storedWater);
        formula.add(newVolume, volume, waterAgain);
        return { Fault::None, storedWater, formula.store(newVolume) };
    } catch (const FormulaFault &stop) {
        return { stop.fault };
    }
}

Outcome BlendStrength(double firstVolumeLitres, std::int32_t firstStrengthDegrees,
    double secondVolumeLitres, std::int32_t secondStrengthDegrees)
{
    return Run([&](Formula &formula) {
        Number v1, s1, v2, s2;
        formula.set(v1, firstVolumeLitres);
        formula.set(s1, firstStrengthDegrees);
        formula.set(v2, secondVolumeLitres);
        formula.set(s2, secondStrengthDegrees);
        Number first, second, weighted, volumes, mixture;
        formula.multiply(first, s1, v1);
        formula.multiply(second, s2, v2);
        formula.add(weighted, first, second);
        formula.add(volumes, v1, v2);
        formula.divide(mixture, weighted, volumes);
        return formula.store(mixture);
    });
}

bool Identical(const Outcome &a, const Outcome &b)
{
    return a.fault == b.fault
        && std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

bool Identical(const DilutionOutcome &a, const DilutionOutcome &b)
{
    return a.fault == b.fault
        && std::bit_cast<std::uint64_t>(a.waterToAdd) == std::bit_cast<std::uint64_t>(b.waterToAdd)
        && std::bit_cast<std::uint64_t>(a.newVolume) == std::bit_cast<std::uint64_t>(b.newVolume);
}

std::string Describe(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return "no fault";
    case Fault::InvalidOperation:
        return "invalid operation";
    case Fault::DivisionByZero:
        return "division by zero";
    case Fault::Overflow:
        return "overflow";
    }
    return "?";
}

std::string Describe(const Outcome &outcome)
{
    return outcome.fault == Fault::None ? Hex(outcome.value) : Describe(outcome.fault);
}

std::string Describe(const DilutionOutcome &outcome)
{
    return outcome.fault == Fault::None ? Hex(outcome.waterToAdd) + " and " + Hex(outcome.newVolume)
                                        : Describe(outcome.fault);
}

} // namespace reference
