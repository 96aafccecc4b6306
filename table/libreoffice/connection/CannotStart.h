// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace kvarnel::office {

// Why the office could not be reached, in words for a person.
class CannotStart : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kvarnel::office
