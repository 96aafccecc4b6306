// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/FieldCalculations.h"

#include "calc/BlendStrengthCalculator.h"
#include "calc/HeadsCutCalculator.h"
#include "calc/WaterDilutionCalculator.h"
#include "numbers/FieldReaders.h"
#include "numbers/FormatResult.h"

namespace kvarnel {

namespace {

std::u16string Caption(double value, std::u16string_view unit)
{
    std::u16string caption = FormatResult(value);
    caption += unit;
    return caption;
}

} // namespace

std::optional<TwoResultCaptions> HeadsCutCaptions(
    std::u16string_view volume, std::u16string_view strength)
{
    if (volume.empty() || strength.empty())
        return std::nullopt;
    const double litres = ReadDecimalField(volume);
    const std::int32_t degrees = ReadWholeField(strength);
    const double alcohol = HeadsCutCalculator::ComputeAbsoluteAlcohol(litres, degrees);
    const double heads = HeadsCutCalculator::ComputeHeadsFromAbsoluteAlcohol(alcohol);
    return TwoResultCaptions { Caption(alcohol, u"  лит."), Caption(heads, u"  мл.") };
}

std::optional<std::u16string> RawSpiritHeadsCaption(std::u16string_view sugar)
{
    if (sugar.empty())
        return std::nullopt;
    const double kilograms = ReadDecimalField(sugar);
    return Caption(HeadsCutCalculator::ComputeRawSpiritHeads(kilograms), u"  мл.");
}

std::optional<TwoResultCaptions> DilutionCaptions(
    std::u16string_view volume, std::u16string_view strength, std::u16string_view requiredStrength)
{
    if (volume.empty() || strength.empty() || requiredStrength == u"0")
        return std::nullopt;
    const double litres = ReadDecimalField(volume);
    const std::int32_t degrees = ReadWholeField(strength);
    const std::int32_t required = ReadWholeField(requiredStrength);
    const DilutionResult result
        = WaterDilutionCalculator::ComputeDilution(litres, degrees, required);
    return TwoResultCaptions { Caption(result.waterToAddLitres, u" литров"),
        Caption(result.newVolumeLitres, u" литров") };
}

std::optional<std::u16string> BlendStrengthCaption(std::u16string_view firstVolume,
    std::u16string_view firstStrength, std::u16string_view secondVolume,
    std::u16string_view secondStrength)
{
    if (firstVolume.empty() || firstStrength.empty() || secondVolume.empty()
        || secondStrength.empty())
        return std::nullopt;
    const double v1 = ReadDecimalField(firstVolume);
    const std::int32_t s1 = ReadWholeField(firstStrength);
    const double v2 = ReadDecimalField(secondVolume);
    const std::int32_t s2 = ReadWholeField(secondStrength);
    return Caption(BlendStrengthCalculator::ComputeBlendStrength(v1, s1, v2, s2), u"  гадусов");
}

} // namespace kvarnel
