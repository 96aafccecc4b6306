// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kvarnel {

// Lone surrogates become U+FFFD, so the result is always valid UTF-8.
std::string ToUtf8(std::u16string_view text);

// Malformed sequences become U+FFFD, one for each byte that starts no
// valid sequence.
std::u16string FromUtf8(std::string_view text);

} // namespace kvarnel
