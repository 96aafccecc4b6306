// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which of the platform's string allocations are still live. SysAllocString
// and SysFreeString go through the task allocator (CoTaskMemAlloc) when the
// string cache is off (OANOCACHE set before oleaut32 loads); a spy on that
// allocator sees each allocation and its release.

#include <cstdint>

namespace string_allocations {

// Starts watching, once for the process; false when the spy cannot be
// registered. The module that holds the spy stays loaded from then on.
bool Watch();

// One allocation: where it starts and the how-many-th it was (0: none).
struct Allocation {
    const void *start = nullptr;
    std::uint64_t serial = 0;
};

// The live allocation that holds `address`, or none.
Allocation Holding(const void *address);
// Whether that allocation has been freed since.
bool Freed(const Allocation &allocation);

} // namespace string_allocations
