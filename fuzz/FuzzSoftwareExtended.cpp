// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended type against the x87's long double on any two
// operands, NaNs and unnormal encodings aside (no formula makes them): every
// operation gives the same fields, bit for bit, and the same double.

#include "numbers/ExtendedFloat.h"
#include "numbers/PowersOfTen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace kvarnel;

namespace {

long double FromBytes(const std::uint8_t *bytes)
{
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, bytes, 10);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

bool Usable(const ExtendedFields &f)
{
    const bool integerBit = (f.significand >> 63) != 0;
    if (f.biasedExponent == 0)
        return !integerBit; // zeros and subnormals, no pseudo-denormals
    if (f.biasedExponent == 0x7FFF)
        return f.significand == std::uint64_t { 1 } << 63; // infinities, no NaNs
    return integerBit;
}

void Require(bool same, const char *what)
{
    if (!same) {
        std::fprintf(stderr, "the software type differs from the x87: %s\n", what);
        std::abort();
    }
}

void Same(long double hardware, SoftwareExtended software, const char *what)
{
    Require(FieldsOf(hardware) == FieldsOf(software), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 22)
        return 0;
    const long double a = FromBytes(data);
    const long double b = FromBytes(data + 10);
    const ExtendedFields fa = FieldsOf(a), fb = FieldsOf(b);
    if (!Usable(fa) || !Usable(fb))
        return 0;
    const SoftwareExtended x
        = SoftwareExtended::FromFields(fa.negative, fa.biasedExponent, fa.significand);
    const SoftwareExtended y
        = SoftwareExtended::FromFields(fb.negative, fb.biasedExponent, fb.significand);
    Same(a + b, x + y, "+");
    Same(a - b, x - y, "-");
    Same(a * b, x * y, "*");
    Same(a / b, x / y, "/");
    Same(std::rint(a), x.roundToInteger(), "rint");
    const double stored = static_cast<double>(a);
    const double softwareStored = x.toDouble();
    Require(std::memcmp(&stored, &softwareStored, sizeof stored) == 0, "store");
    const int n = static_cast<int>((data[20] | (data[21] << 8)) % 10400) - 5200;
    Same(ScaleByPowerOfTen(a, n), ScaleByPowerOfTen(x, n), "scale");
    return 0;
}
