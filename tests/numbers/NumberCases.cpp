// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the number layer and the calculators make of a seeded set of
// generated cases, one line each, so that two builds can be compared byte
// for byte: the Windows build under wine and the WebAssembly build under
// node against the native build, which the MPFR reference checks. Only
// integer arithmetic makes the cases, so every build generates the same ones.
//   number_cases SEED COUNT > cases.txt

#include "calc/FieldCalculations.h"
#include "numbers/BitCast.h"
#include "numbers/Numbers.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace kvarnel;

namespace {

// SplitMix64: the same sequence on every platform and compiler.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : state_(seed)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t limit) { return next() % limit; }

private:
    std::uint64_t state_;
};

std::string Digits(Random &random, std::uint64_t count)
{
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i)
        text += static_cast<char>('0' + random.below(10));
    return text;
}

// A field's text: mostly decimals with the comma, some near the places
// where rounding is hard, some of any characters the key filter lets
// through or a paste brings. Each draw is a statement of its own: the
// operands of + are evaluated in an order that differs between compilers.
std::string FieldText(Random &random)
{
    switch (random.below(8)) {
    case 0: {
        const char *heads[] = { "9007199254740993", "18446744073709551617", "4503599627370497",
            "1797693134862315", "2225073858507201", "4940656458412465", "5" };
        std::string text = heads[random.below(std::size(heads))] + std::string(",");
        text += std::string(random.below(30), '0');
        return text + Digits(random, random.below(3));
    }
    case 1: {
        const char alphabet[] = " +-0123456789.,Ee\t";
        std::string text;
        for (std::uint64_t n = random.below(10); n > 0; --n)
            text += alphabet[random.below(sizeof alphabet - 1)];
        return text;
    }
    case 2:
        return Digits(random, 1 + random.below(400)); // far beyond the double range, too
    case 3: {
        const std::string zeros = "0," + std::string(random.below(330), '0');
        return zeros + Digits(random, 1 + random.below(20));
    }
    default: {
        const std::string whole = Digits(random, 1 + random.below(20));
        return whole + (random.below(2) ? "," + Digits(random, random.below(22)) : "");
    }
    }
}

// A strength field: mostly small whole numbers, sometimes anything.
std::string StrengthText(Random &random)
{
    if (random.below(4) == 0)
        return FieldText(random);
    return std::to_string(random.below(random.below(2) ? 101 : 100000));
}

// Sixteen upper-case hexadecimal digits.
std::string Hex(std::uint64_t bits)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIX64, bits);
    return text;
}

std::u16string Wide(const std::string &text)
{
    return std::u16string(text.begin(), text.end());
}

void Print(const char *kind, const std::string &input, const std::string &output)
{
    std::printf("%s [%s] %s\n", kind, input.c_str(), output.c_str());
}

// Runs one case; a failure prints its message, and the environment is put
// right as the window's error handler does.
template <typename Action> std::string Outcome(Action action)
{
    try {
        return action();
    } catch (const Exception &failure) {
        ResetFloatingPointEnvironment();
        return "! " + ToUtf8(failure.message());
    }
}

std::string Captions(const std::optional<TwoResultCaptions> &captions)
{
    return captions ? ToUtf8((*captions)[0]) + " | " + ToUtf8((*captions)[1]) : "missing";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: number_cases SEED COUNT\n");
        return 2;
    }
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY); // the same line ends as elsewhere
#endif
    Random random(std::strtoull(argv[1], nullptr, 10));
    const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
    ResetFloatingPointEnvironment();
    SetRegionalDecimalSeparator(u',');

    for (unsigned long long i = 0; i < count; ++i) {
        const std::string text = FieldText(random);
        Print("read", text,
            Outcome([&] { return Hex(BitCast<std::uint64_t>(ReadDecimalField(Wide(text)))); }));
        Print("whole", text, Outcome([&] { return std::to_string(ReadWholeField(Wide(text))); }));

        const std::uint64_t bits = random.next();
        const double value = BitCast<double>(bits);
        if (std::isfinite(value))
            Print("write", Hex(bits), Outcome([&] { return ToUtf8(FormatResult(value)); }));

        const std::string volume = FieldText(random), other = FieldText(random);
        const std::string strength = StrengthText(random), required = StrengthText(random);
        const std::string otherStrength = StrengthText(random);
        Print("heads", volume + " " + strength,
            Outcome([&] { return Captions(HeadsCutCaptions(Wide(volume), Wide(strength))); }));
        Print("raw", volume, Outcome([&] {
            const std::optional<std::u16string> caption = RawSpiritHeadsCaption(Wide(volume));
            return caption ? ToUtf8(*caption) : std::string("missing");
        }));
        Print("dilute", volume + " " + strength + " " + required, Outcome([&] {
            return Captions(DilutionCaptions(Wide(volume), Wide(strength), Wide(required)));
        }));
        Print("blend", volume + " " + strength + " " + other + " " + otherStrength, Outcome([&] {
            const std::optional<std::u16string> caption = BlendStrengthCaption(
                Wide(volume), Wide(strength), Wide(other), Wide(otherStrength));
            return caption ? ToUtf8(*caption) : std::string("missing");
        }));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
