// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/DecimalSeparator.h"
#include "numbers/Extended.h"
#include "numbers/Failures.h"
#include "numbers/FieldReaders.h"
#include "numbers/PowersOfTen.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvarnel {

namespace {

bool IsDigit(char16_t c)
{
    return static_cast<unsigned>(c - u'0') <= 9;
}

// Four characters at p as one number when all four are digits, tested and
// combined in one 64-bit word, each digit in its own 16-bit lane.
bool ReadFourDigits(const char16_t *p, std::uint32_t &value)
{
    if constexpr (std::endian::native != std::endian::little)
        return false;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    // A lane below '0' borrows from the next one but shows a high bit itself.
    const std::uint64_t digits = word - 0x0030003000300030u;
    if (((digits | (digits + 0x0076007600760076u)) & 0xFF80FF80FF80FF80u) != 0)
        return false;
    // Pairs: d0 * 10 + d1 in the low 32 bits, d2 * 10 + d3 in the high ones.
    const std::uint64_t pairs = (digits * 10 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    value = static_cast<std::uint32_t>((pairs * ((std::uint64_t { 100 } << 32) + 1)) >> 32);
    return true;
}

// The digits as one number, M = M * 10 + digit, each step rounded to a 64-bit
// significand. While M stays below 2^64 every step is exact, so it is kept as
// an integer until then, which is the same number and much faster.
class Significand {
public:
    // Takes the digits from `p` on and returns where they end.
    const char16_t *appendDigits(const char16_t *p, const char16_t *end)
    {
        // The first 19 digits keep M below 10^19 < 2^64: no test is needed.
        std::uint32_t four = 0;
        while (end - p >= 4 && count_ <= 15 && ReadFourDigits(p, four)) {
            whole_ = whole_ * 10000 + four;
            count_ += 4;
            p += 4;
        }
        while (p != end && count_ < 19 && IsDigit(*p)) {
            whole_ = whole_ * 10 + static_cast<std::uint64_t>(*p - u'0');
            ++count_;
            ++p;
        }
        for (; p != end && IsDigit(*p); ++p)
            append(*p - u'0');
        return p;
    }

    bool exact() const { return exact_; }
    std::uint64_t whole() const { return whole_; }
    ExtendedFloat value() const { return exact_ ? ExtendedFloat(whole_) : extended_; }

private:
    void append(int digit)
    {
        if (exact_) {
            if (whole_ < kExactLimit) {
                whole_ = whole_ * 10 + static_cast<std::uint64_t>(digit);
                return;
            }
            exact_ = false;
            extended_ = ExtendedFloat(whole_);
        }
        extended_ = extended_ * ExtendedFloat(10) + ExtendedFloat(digit);
    }

    // Below this, whole_ * 10 + 9 still fits in 64 bits.
    static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10 + 1;
    std::uint64_t whole_ = 0;
    ExtendedFloat extended_ = ExtendedFloat(0);
    int count_ = 0;
    bool exact_ = true;
};

// A text the reader takes: its value is M scaled by 10^n, negated when
// `negative` is set.
struct DecimalText {
    Significand significand;
    int n = 0;
    bool negative = false;
};

// The parts of the text, or false when it is refused.
bool Parse(std::u16string_view text, char16_t separator, DecimalText &parsed)
{
    const char16_t *p = text.data();
    const char16_t *const end = p + text.size();
    auto skipSpaces = [&] {
        while (p != end && *p == u' ')
            ++p;
    };

    skipSpaces();
    if (p != end && (*p == u'+' || *p == u'-')) {
        parsed.negative = *p == u'-';
        ++p;
    }

    const char16_t *const integerDigits = p;
    p = parsed.significand.appendDigits(p, end);
    bool tookAny = p != integerDigits;
    std::ptrdiff_t fractionDigits = 0;
    if (p != end && *p == separator) {
        ++p;
        tookAny = true;
        const char16_t *const fractionStart = p;
        p = parsed.significand.appendDigits(p, end);
        fractionDigits = p - fractionStart;
    }
    if (!tookAny)
        return false;

    long exponent = 0;
    if (p != end && (*p == u'E' || *p == u'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == u'+' || *p == u'-')) {
            exponentNegative = *p == u'-';
            ++p;
        }
        for (; p != end && IsDigit(*p) && exponent < 500; ++p)
            exponent = exponent * 10 + (*p - u'0');
        if (exponentNegative)
            exponent = -exponent;
    }

    skipSpaces();
    if (p != end)
        return false;

    // A text can hold more fraction digits than an int can count; beyond the
    // table's reach the scaling gives zero anyway.
    std::ptrdiff_t n = exponent - fractionDigits;
    if (n < -100000)
        n = -100000;
    parsed.n = static_cast<int>(n);
    return true;
}

// Exact powers of ten as doubles, for the short way below.
constexpr double kSmallTens[] = { 1e0, 1e1, 1e2, 1e3, 1e4 };

// The double of a text whose M is below 2^53 and whose n is -4..0, by one
// division in double precision. That is the same double as the long way's
// division to 64 bits and rounding to 53: the long way can differ only when
// M / 10^k lies within half a 64-bit unit of a midpoint between doubles
// without being one, and such a quotient is at least 2^s / 5^k from any
// midpoint with last bit 2^s, more than the 2^(s-11) it would need for k <= 4.
bool ReadShort(const DecimalText &parsed, double &value)
{
    constexpr std::uint64_t kTwoTo53 = std::uint64_t { 1 } << 53;
    const std::uint64_t whole = parsed.significand.whole();
    if (!parsed.significand.exact() || whole >= kTwoTo53 || parsed.n > 0 || parsed.n < -4)
        return false;
    value = static_cast<double>(whole) / kSmallTens[-parsed.n];
    if (parsed.negative)
        value = -value;
    return true;
}

[[noreturn]] void Refuse(std::u16string_view text)
{
    std::u16string message = u"'";
    message += text;
    message += u"' is not a valid floating point value";
    throw EConvertError(std::move(message));
}

} // namespace

double ReadDecimalField(std::u16string_view text)
{
    return ReadDecimalField(text, RegionalDecimalSeparator());
}

double ReadDecimalField(std::u16string_view text, char16_t separator)
{
    DecimalText parsed;
    if (!Parse(text, separator, parsed))
        Refuse(text);
    double value;
    if (ReadShort(parsed, value))
        return value;
    if (parsed.significand.exact() && parsed.n >= -31 && parsed.n <= 31) {
        // One step of the scaling, from an integer below 2^64: the quotient or
        // product lies well inside the double range, so nothing can fail.
        value = ToDouble(ScaleByPowerOfTen(parsed.significand.value(), parsed.n));
        return parsed.negative ? -value : value;
    }

    const ExtendedFloat digits = parsed.significand.value();
    if (!IsFinite(digits))
        Refuse(text);
    const ExtendedFloat scaled = ScaleByPowerOfTen(digits, parsed.n);
    if (!IsFinite(scaled))
        Refuse(text);
    return Extended::FromRaw(parsed.negative ? -scaled : scaled).toDouble();
}

} // namespace kvarnel
