// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kvarnel {

// The text the error dialog shows for a failure's message: a full stop is
// appended when the last character's code is above that of the full stop.
//
//   "Floating point overflow" -> "Floating point overflow."
//   "Ошибка!" -> "Ошибка!"   "Готово." -> "Готово."   "" -> ""
std::u16string ErrorDialogText(std::u16string message);

} // namespace kvarnel
