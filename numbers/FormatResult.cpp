#include "numbers/FormatResult.h"

#include "numbers/DecimalSeparator.h"
#include "numbers/PowersOfTen.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace kvarnel {

namespace {

constexpr std::uint64_t kTenTo17 = 100000000000000000u;
constexpr std::uint64_t kTenTo18 = 1000000000000000000u;

struct LeadingDigits {
    std::uint64_t digits; // 10^17 <= digits < 10^18
    int exponent; // X, the decimal exponent that belongs to the first digit
};

LeadingDigits FindLeadingDigits(double magnitude)
{
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int e = binaryExponent - 1; // 2^e <= magnitude < 2^(e+1)
    // Arithmetic shift: the floor, downwards for a negative e.
    int x = ((e * 19728) >> 16) + 1;

    // The estimate is off by at most one; a few rounds always settle it.
    const ExtendedFloat tenTo17(kTenTo17);
    const ExtendedFloat tenTo18(kTenTo18);
    ExtendedFloat n = ExtendedFloat(0);
    for (int round = 0; round < 4; ++round) {
        n = RoundToInteger(ScaleByPowerOfTen(ExtendedFloat(magnitude), 18 - x));
        if (n >= tenTo18) {
            n = RoundToInteger(n / ExtendedFloat(10));
            ++x;
            break;
        }
        if (n < tenTo17) {
            --x;
            continue;
        }
        break;
    }
    return { ToUInt64(n), x };
}

} // namespace

std::u16string FormatResult(double value)
{
    return FormatResult(value, RegionalDecimalSeparator());
}

std::u16string FormatResult(double value, char16_t separator)
{
    if (std::isnan(value))
        return u"NAN";
    if (std::isinf(value))
        return value < 0 ? u"-INF" : u"INF";
    if (value == 0.0)
        return u"0";

    LeadingDigits leading = FindLeadingDigits(std::fabs(value));

    // Cut 18 digits to 15, rounding on the 16th digit alone.
    std::uint64_t kept = leading.digits / 1000;
    const unsigned sixteenth = static_cast<unsigned>((leading.digits / 100) % 10);
    int x = leading.exponent;
    if (sixteenth >= 5) {
        ++kept;
        if (kept == 1000000000000000ull) {
            kept = 1;
            ++x;
        }
    }
    while (kept % 10 == 0)
        kept /= 10;

    // The digit string D, written from its last digit backwards.
    char16_t digitBuffer[16];
    char16_t *first = std::end(digitBuffer);
    for (std::uint64_t rest = kept; rest != 0; rest /= 10)
        *--first = static_cast<char16_t>(u'0' + rest % 10);
    const std::u16string digits(first, std::end(digitBuffer));

    std::u16string text;
    if (value < 0)
        text += u'-';
    if (x > 15 || x < -3) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += u'E';
        const int exponent = x - 1;
        if (exponent < 0)
            text += u'-';
        char16_t exponentBuffer[8];
        int exponentLength = 0;
        for (int rest = exponent < 0 ? -exponent : exponent; rest != 0 || exponentLength == 0;
             rest /= 10)
            exponentBuffer[exponentLength++] = static_cast<char16_t>(u'0' + rest % 10);
        while (exponentLength > 0)
            text += exponentBuffer[--exponentLength];
    } else if (x <= 0) {
        text += u'0';
        text += separator;
        text.append(static_cast<std::size_t>(-x), u'0');
        text += digits;
    } else {
        const auto integerLength = static_cast<std::size_t>(x);
        if (digits.size() <= integerLength) {
            text += digits;
            text.append(integerLength - digits.size(), u'0');
        } else {
            text.append(digits, 0, integerLength);
            text += separator;
            text.append(digits, integerLength);
        }
    }
    return text;
}

} // namespace kvarnel
