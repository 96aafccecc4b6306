// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnel {

namespace detail {
// Only the window's thread reads and writes it, between events.
inline char16_t gRegionalDecimalSeparator = u'.';
} // namespace detail

// The decimal separator of the user's regional settings, one setting for the
// whole process. The reader and the writer look it up afresh at every call,
// so a change takes effect with the next number read or written. Inline: it
// is read once for every number.
inline char16_t RegionalDecimalSeparator()
{
    return detail::gRegionalDecimalSeparator;
}

inline void SetRegionalDecimalSeparator(char16_t separator)
{
    detail::gRegionalDecimalSeparator = separator;
}

} // namespace kvarnel
