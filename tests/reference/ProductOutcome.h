// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculators' own outcome in the reference's terms, so that the two
// can be compared: the doubles a formula returns, or the fault it throws.
// After a fault the floating-point environment is reset, as the window's
// event dispatch does before the next calculation.

#include "numbers/Extended.h"
#include "numbers/Failures.h"
#include "reference/CalculatorReference.h"

namespace reference {

template <typename Compute> Fault FaultOf(Compute compute)
{
    try {
        compute();
        return Fault::None;
    } catch (const kvarnel::EInvalidOp &) {
        kvarnel::ResetFloatingPointEnvironment();
        return Fault::InvalidOperation;
    } catch (const kvarnel::EZeroDivide &) {
        kvarnel::ResetFloatingPointEnvironment();
        return Fault::DivisionByZero;
    } catch (const kvarnel::EOverflow &) {
        kvarnel::ResetFloatingPointEnvironment();
        return Fault::Overflow;
    }
}

// A formula of one named result.
template <typename Compute> Outcome OutcomeOf(Compute compute)
{
    Outcome outcome;
    outcome.fault = FaultOf([&] { outcome.value = compute(); });
    if (outcome.fault != Fault::None)
        outcome.value = 0.0;
    return outcome;
}

// The water-dilution formula, whose result holds two named doubles.
template <typename Compute> DilutionOutcome DilutionOutcomeOf(Compute compute)
{
    DilutionOutcome outcome;
    outcome.fault = FaultOf([&] {
        const auto result = compute();
        outcome.waterToAdd = result.waterToAddLitres;
        outcome.newVolume = result.newVolumeLitres;
    });
    if (outcome.fault != Fault::None)
        outcome = { outcome.fault };
    return outcome;
}

} // namespace reference
