// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number layer's two boxes as both front ends offer them: made with
// Qt in qt/MessageDialogs.cpp, with the Windows API in
// windows/MessageDialogs.cpp.

#include "numbers/Failures.h"

namespace kvarnel {

// The box a calculator shows when one of its fields is missing: "Введи
// данные!", captioned "КВАРНЕЛ!", no icon, one OK. Returns when it is closed.
void ShowMissingDataMessage();

// The standard error dialog: the failure's message (with a full stop when
// it ends in a character above it), the application title as caption, the
// error icon and one OK. Returns when it is closed.
void ShowErrorDialog(const Exception &failure);

} // namespace kvarnel
