// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// std::bit_cast where the standard library has it, and the compiler's own
// built-in where it does not (libc++ 13, which the WebAssembly build uses):
// the same object representation reinterpreted, a constant expression in
// both.
//
//   BitCast<std::uint64_t>(1.0) == 0x3FF0000000000000

#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace kvarnel {

template <class To, class From> constexpr To BitCast(const From &from) noexcept
{
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

} // namespace kvarnel
