// SPDX-License-Identifier: GPL-3.0-or-later
// The calculate buttons over any field texts: each gives its captions, the
// missing-data answer, or one of the number layer's own failures, and no
// caption ever holds an infinity or a NaN.

#include "FuzzSupport.h"
#include "calc/FieldCalculations.h"

#include <vector>

namespace {

void CheckCaption(const std::u16string &caption)
{
    fuzz::Require(caption.find(u"INF") == std::u16string::npos, "no infinity stored", caption);
    fuzz::Require(caption.find(u"NAN") == std::u16string::npos, "no NaN stored", caption);
}

template <typename Calculate> void Run(Calculate calculate)
{
    try {
        calculate();
    } catch (const kvarnel::EConvertError &) {
    } catch (const kvarnel::EMathError &) {
        kvarnel::ResetFloatingPointEnvironment();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FieldInput input = fuzz::ReadFieldInput(data, size);
    kvarnel::SetRegionalDecimalSeparator(input.separator);
    // Ten field texts, separated by new lines (which no field can hold).
    std::vector<std::u16string> fields(10);
    std::size_t field = 0;
    for (char16_t c : input.text) {
        if (c == u'\n') {
            if (++field == fields.size())
                break;
        } else {
            fields[field] += c;
        }
    }
    Run([&] {
        if (const auto captions = kvarnel::HeadsCutCaptions(fields[0], fields[1]))
            for (const auto &caption : *captions)
                CheckCaption(caption);
    });
    Run([&] {
        if (const auto caption = kvarnel::RawSpiritHeadsCaption(fields[2]))
            CheckCaption(*caption);
    });
    Run([&] {
        if (const auto captions = kvarnel::DilutionCaptions(fields[3], fields[4], fields[5]))
            for (const auto &caption : *captions)
                CheckCaption(caption);
    });
    Run([&] {
        if (const auto caption
            = kvarnel::BlendStrengthCaption(fields[6], fields[7], fields[8], fields[9]))
            CheckCaption(*caption);
    });
    return 0;
}
