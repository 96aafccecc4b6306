// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/FormatResult.h"

#include "numbers/BitCast.h"
#include "numbers/DecimalSeparator.h"
#include "numbers/PowersOfTen.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kvarnel {

namespace {

constexpr std::uint64_t kTenTo8 = 100000000u;
constexpr std::uint64_t kTenTo14 = 100000000000000u;
constexpr std::uint64_t kTenTo15 = 1000000000000000u;
constexpr std::uint64_t kTenTo17 = 100000000000000000u;
constexpr std::uint64_t kTenTo18 = 1000000000000000000u;

// e with 2^e <= magnitude < 2^(e+1), for a finite magnitude above zero.
int BinaryExponent(double magnitude)
{
    const auto bits = BitCast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    if (biased != 0)
        return biased - 1023;
    return static_cast<int>(std::bit_width(bits)) - 1 - 1074; // a subnormal
}

// x (0 <= x < 2^64) rounded to the nearest integer, ties to even: what
// RoundToInteger gives, read from x's fields as an integer at once, without
// the processor's slow rounding and conversion instructions.
[[gnu::always_inline]] inline std::uint64_t NearestWhole(ExtendedFloat x)
{
    const ExtendedFields fields = FieldsOf(x);
    const int shift = SoftwareExtended::kBias + 63 - fields.biasedExponent;
    if (shift <= 0)
        return fields.significand;
    if (shift > 64)
        return 0;
    const std::uint64_t whole = shift == 64 ? 0 : fields.significand >> shift;
    const std::uint64_t rest = shift == 64
        ? fields.significand
        : fields.significand & ((std::uint64_t { 1 } << shift) - 1);
    const std::uint64_t half = std::uint64_t { 1 } << (shift - 1);
    return rest > half || (rest == half && (whole & 1) != 0) ? whole + 1 : whole;
}

struct LeadingDigits {
    std::uint64_t digits; // 10^17 <= digits < 10^18
    int exponent; // X, the decimal exponent that belongs to the first digit
};

LeadingDigits FindLeadingDigits(double magnitude)
{
    const int e = BinaryExponent(magnitude);
    // Arithmetic shift: the floor, downwards for a negative e.
    int x = ((e * 19728) >> 16) + 1;

    // Until the 18 digits are found. The estimate is off by at most one, so
    // this takes one or two rounds: a value too small is scaled up, and then
    // lies in range or rounds up to 10^18, which ends the search.
    std::uint64_t n = 0;
    for (;;) {
        n = NearestWhole(ScaleByPowerOfTen(ExtendedFloat(magnitude), 18 - x));
        if (n >= kTenTo18) {
            n = NearestWhole(ExtendedFloat(n) / ExtendedFloat(10));
            ++x;
            break;
        }
        if (n < kTenTo17) {
            --x;
            continue;
        }
        break;
    }
    return { n, x };
}

// "00" to "99".
constexpr auto kDigitPairs = [] {
    struct {
        char16_t pairs[200];
    } table {};
    for (int i = 0; i < 100; ++i) {
        table.pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        table.pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return table;
}();

// The four digits of value < 10^4, zeros in front.
[[gnu::always_inline]] inline void WriteFourDigits(char16_t *out, std::uint32_t value)
{
    const std::uint32_t high = value / 100;
    const std::uint32_t low = value % 100;
    out[0] = kDigitPairs.pairs[2 * high];
    out[1] = kDigitPairs.pairs[2 * high + 1];
    out[2] = kDigitPairs.pairs[2 * low];
    out[3] = kDigitPairs.pairs[2 * low + 1];
}

// The eight digits of value < 10^8, zeros in front, in two halves that do
// not wait for each other.
[[gnu::always_inline]] inline void WriteEightDigits(char16_t *out, std::uint32_t value)
{
    WriteFourDigits(out, value / 10000);
    WriteFourDigits(out + 4, value % 10000);
}

// Whether the four characters before `end` are all "0", compared at once.
[[gnu::always_inline]] inline bool EndsInFourZeros(const char16_t *end)
{
    constexpr char16_t kZeros[4] = { u'0', u'0', u'0', u'0' };
    return std::memcmp(end - 4, kZeros, sizeof kZeros) == 0;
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

    const LeadingDigits leading = FindLeadingDigits(std::fabs(value));

    // Cut 18 digits to 15, rounding on the 16th digit alone. A carry out of
    // the first digit leaves 1 followed by zeros, that is the digit 1.
    std::uint64_t kept = leading.digits / 1000;
    const unsigned sixteenth = static_cast<unsigned>((leading.digits / 100) % 10);
    int x = leading.exponent;
    if (sixteenth >= 5) {
        ++kept;
        if (kept == kTenTo15) {
            kept = kTenTo14;
            ++x;
        }
    }

    // All 15 digits, then the digit string D is those before the trailing zeros.
    char16_t digits[16];
    // The first seven and a zero, which the last eight overwrite.
    WriteEightDigits(digits, static_cast<std::uint32_t>(kept / kTenTo8 * 10));
    WriteEightDigits(digits + 7, static_cast<std::uint32_t>(kept % kTenTo8));
    int length = 15;
    while (length > 4 && EndsInFourZeros(digits + length))
        length -= 4;
    while (digits[length - 1] == u'0')
        --length;

    // The text in one buffer, so that the result is the only allocation:
    // at most a sign, "0", S, three zeros and 15 digits, or a sign, a digit,
    // S, 14 digits, "E-" and three exponent digits.
    char16_t text[24];
    char16_t *out = text;
    if (value < 0)
        *out++ = u'-';
    if (x > 15 || x < -3) {
        *out++ = digits[0];
        if (length > 1) {
            *out++ = separator;
            out = std::copy(digits + 1, digits + length, out);
        }
        *out++ = u'E';
        int exponent = x - 1;
        if (exponent < 0) {
            *out++ = u'-';
            exponent = -exponent;
        }
        if (exponent >= 100)
            *out++ = static_cast<char16_t>(u'0' + exponent / 100);
        if (exponent >= 10)
            *out++ = kDigitPairs.pairs[2 * (exponent % 100)];
        *out++ = kDigitPairs.pairs[2 * (exponent % 100) + 1];
    } else if (x <= 0) {
        *out++ = u'0';
        *out++ = separator;
        out = std::fill_n(out, -x, u'0');
        out = std::copy(digits, digits + length, out);
    } else if (length <= x) {
        // The zeros that make D up to X digits are the digits cut off.
        out = std::copy(digits, digits + x, out);
    } else {
        out = std::copy(digits, digits + x, out);
        *out++ = separator;
        out = std::copy(digits + x, digits + length, out);
    }
    return std::u16string(text, out);
}

} // namespace kvarnel
