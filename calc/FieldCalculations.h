// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculate buttons from field texts to result captions: the presence
// tests of the fields in order, then the readings in order, then the
// formulas, then the captions, each a number followed by its unit text.
// Nothing is returned when a field is missing (the caller shows the
// missing-data message); a text that a reader refuses or a floating-point
// fault throws before any caption exists. With the comma as separator:
//
//   HeadsCutCaptions(u"10", u"40")            -> {"4  лит.", "200  мл."}
//   RawSpiritHeadsCaption(u"6")               -> "300  мл."
//   DilutionCaptions(u"10", u"96", u"40")     -> {"14 литров", "24 литров"}
//   DilutionCaptions(u"10", u"96", u"0")      -> nothing: "0" counts as missing
//   BlendStrengthCaption(u"1", u"40", u"1", u"41") -> "40,5  гадусов"
//   HeadsCutCaptions(u"", u"x")               -> nothing, and "x" is never read

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kvarnel {

// The captions of a panel's two result labels, in the panel's order.
using TwoResultCaptions = std::array<std::u16string, 2>;

// Absolute alcohol and its heads, from the volume and strength fields.
std::optional<TwoResultCaptions> HeadsCutCaptions(
    std::u16string_view volume, std::u16string_view strength);

// The heads of a raw-spirit run, from the sugar field.
std::optional<std::u16string> RawSpiritHeadsCaption(std::u16string_view sugar);

// Water to add and the new volume. The required strength is missing when
// it is exactly "0"; an empty text passes that test and the reader refuses it.
std::optional<TwoResultCaptions> DilutionCaptions(
    std::u16string_view volume, std::u16string_view strength, std::u16string_view requiredStrength);

// The strength of a blend of two liquids.
std::optional<std::u16string> BlendStrengthCaption(std::u16string_view firstVolume,
    std::u16string_view firstStrength, std::u16string_view secondVolume,
    std::u16string_view secondStrength);

} // namespace kvarnel
