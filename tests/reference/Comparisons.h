// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the comparisons with the exact models share: their seed, the same in
// every suite unless KVARNEL_REFERENCE_SEED names another, the seeded
// numbers and digits their cases are made of, and plain ASCII texts as
// fields hold them.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace reference {

inline std::uint64_t ComparisonSeed()
{
    const char *text = std::getenv("KVARNEL_REFERENCE_SEED");
    return text ? std::strtoull(text, nullptr, 10) : 20261222;
}

inline std::u16string Ascii(const std::string &text)
{
    return std::u16string(text.begin(), text.end());
}

class SeededCases {
public:
    explicit SeededCases(std::uint64_t seed)
        : random_(seed)
    {
    }

    std::uint64_t next() { return random_(); }
    std::uint64_t below(std::uint64_t limit) { return random_() % limit; }
    bool coin() { return random_() & 1; }

    std::string digits(std::size_t count, bool leadingNonZero = true)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + below(9) : below(10)));
        return text;
    }

    double anyFiniteDouble()
    {
        for (;;) {
            const double value = std::bit_cast<double>(random_());
            if (std::isfinite(value))
                return value;
        }
    }

private:
    std::mt19937_64 random_;
};

} // namespace reference
