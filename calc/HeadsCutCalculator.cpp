#include "HeadsCutCalculator.h"

#include "Extended.h"

namespace kvarnel::HeadsCutCalculator {

double ComputeAbsoluteAlcohol(double volumeLitres, std::int32_t strengthDegrees)
{
    return (Extended(strengthDegrees) * Extended(volumeLitres) / Extended(100)).toDouble();
}

double ComputeHeadsFromAbsoluteAlcohol(double absoluteAlcoholLitres)
{
    const double millilitres = (Extended(absoluteAlcoholLitres) * Extended(1000)).toDouble();
    return (Extended(millilitres) * Extended(5) / Extended(100)).toDouble();
}

double ComputeRawSpiritHeads(double sugarKilograms)
{
    return (Extended(sugarKilograms) * Extended(50)).toDouble();
}

} // namespace kvarnel::HeadsCutCalculator
