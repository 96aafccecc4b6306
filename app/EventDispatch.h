// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace kvarnel {

// Runs one event handler to its end. A failure that leaves it ends only that
// handler: it is shown with the standard error dialog (after a floating-point
// fault, once the floating-point state is reset) and the program goes on.
// Nothing is thrown through the window toolkit's event delivery.
void Dispatch(const std::function<void()> &handler);

} // namespace kvarnel
