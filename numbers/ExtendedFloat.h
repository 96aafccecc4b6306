// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number type under the extended arithmetic. On x86 it is the x87's own
// 80-bit long double; wherever long double is another format (arm64's IEEE
// quadruple precision, MSVC's double) it is SoftwareExtended, which gives
// the same bits. Building with KVARNEL_SOFTWARE_EXTENDED (the CMake option of
// that name) chooses the software type on x86 too.
//
// Both types share these operations, so the reader, the writer and the
// formulas are written once:
//
//   ExtendedFloat x = ExtendedFloat(2.5) * ExtendedFloat(4); // exact: 10
//   IsFinite(x), RoundToInteger(ExtendedFloat(2.5)) == 2, ToDouble(x) == 10.0

#include "numbers/SoftwareExtended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define KVARNEL_HAS_X87_LONG_DOUBLE 1
#else
#define KVARNEL_HAS_X87_LONG_DOUBLE 0
#endif

#if KVARNEL_HAS_X87_LONG_DOUBLE && !defined(KVARNEL_SOFTWARE_EXTENDED)
#define KVARNEL_USES_SOFTWARE_EXTENDED 0
#else
#define KVARNEL_USES_SOFTWARE_EXTENDED 1
#endif

namespace kvarnel {

#if KVARNEL_USES_SOFTWARE_EXTENDED
using ExtendedFloat = SoftwareExtended;
#else
using ExtendedFloat = long double;
#endif

// The x87's stored fields of a value, as the tests compare them bit for bit.
struct ExtendedFields {
    bool negative;
    std::uint16_t biasedExponent;
    std::uint64_t significand;
    friend bool operator==(const ExtendedFields &, const ExtendedFields &) = default;
};

inline ExtendedFields FieldsOf(SoftwareExtended x)
{
    return { x.negative(), x.biasedExponent(), x.significand() };
}

inline bool IsNaN(SoftwareExtended x)
{
    return x.isNaN();
}
inline bool IsInfinite(SoftwareExtended x)
{
    return x.isInfinity();
}
inline bool IsFinite(SoftwareExtended x)
{
    return x.isFinite();
}
inline double ToDouble(SoftwareExtended x)
{
    return x.toDouble();
}
inline SoftwareExtended RoundToInteger(SoftwareExtended x)
{
    return x.roundToInteger();
}
inline std::uint64_t ToUInt64(SoftwareExtended x)
{
    return x.toUInt64();
}

#if KVARNEL_HAS_X87_LONG_DOUBLE
inline ExtendedFields FieldsOf(long double x)
{
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t significand;
    std::memcpy(&significand, bytes, sizeof significand);
    const auto top = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    return { (top & 0x8000) != 0, static_cast<std::uint16_t>(top & 0x7FFF), significand };
}

inline bool IsNaN(long double x)
{
    return std::isnan(x);
}
inline bool IsInfinite(long double x)
{
    return std::isinf(x);
}
inline bool IsFinite(long double x)
{
    return std::isfinite(x);
}
inline double ToDouble(long double x)
{
    return static_cast<double>(x);
}
// rint: the x87 rounds to nearest, ties to even, in its default mode.
inline long double RoundToInteger(long double x)
{
    return std::rint(x);
}
inline std::uint64_t ToUInt64(long double x)
{
    return static_cast<std::uint64_t>(x);
}
#endif

} // namespace kvarnel
