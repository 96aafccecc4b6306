#include "numbers/DecimalSeparator.h"
#include "numbers/Extended.h"
#include "numbers/Failures.h"
#include "numbers/FieldReaders.h"
#include "numbers/PowersOfTen.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace kvarnel {

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The digits as one number, M = M * 10 + digit, each step rounded to a 64-bit
// significand. While M stays below 2^64 every step is exact, so it is kept as
// an integer until then, which is the same number and much faster.
class Significand {
public:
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

    ExtendedFloat value() const { return exact_ ? ExtendedFloat(whole_) : extended_; }

private:
    // Below this, whole_ * 10 + 9 still fits in 64 bits.
    static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10 + 1;
    std::uint64_t whole_ = 0;
    ExtendedFloat extended_ = ExtendedFloat(0);
    bool exact_ = true;
};

// The extended value of the text, or nothing when it is refused.
std::optional<ExtendedFloat> ParseExtended(std::u16string_view text, char16_t separator)
{
    std::size_t i = 0;
    const std::size_t end = text.size();
    auto skipSpaces = [&] {
        while (i < end && text[i] == u' ')
            ++i;
    };

    skipSpaces();
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    Significand significand;
    bool tookAny = false;
    while (i < end && IsDigit(text[i])) {
        significand.append(text[i] - u'0');
        ++i;
        tookAny = true;
    }
    long fractionDigits = 0;
    if (i < end && text[i] == separator) {
        ++i;
        tookAny = true;
        while (i < end && IsDigit(text[i])) {
            significand.append(text[i] - u'0');
            ++fractionDigits;
            ++i;
        }
    }
    if (!tookAny)
        return std::nullopt;

    long exponent = 0;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            exponentNegative = text[i] == u'-';
            ++i;
        }
        while (i < end && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - u'0');
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    skipSpaces();
    if (i != end)
        return std::nullopt;
    const ExtendedFloat digits = significand.value();
    if (!IsFinite(digits))
        return std::nullopt;

    // A text can hold more fraction digits than an int can count; beyond the
    // table's reach the scaling gives zero anyway.
    long n = exponent - fractionDigits;
    if (n < -100000)
        n = -100000;
    const ExtendedFloat value = ScaleByPowerOfTen(digits, static_cast<int>(n));
    if (!IsFinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

double ReadDecimalField(std::u16string_view text)
{
    return ReadDecimalField(text, RegionalDecimalSeparator());
}

double ReadDecimalField(std::u16string_view text, char16_t separator)
{
    const std::optional<ExtendedFloat> value = ParseExtended(text, separator);
    if (!value) {
        std::u16string message = u"'";
        message += text;
        message += u"' is not a valid floating point value";
        throw EConvertError(std::move(message));
    }
    return Extended::FromRaw(*value).toDouble();
}

} // namespace kvarnel
