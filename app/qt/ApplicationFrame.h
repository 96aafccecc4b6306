// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace kvarnel {

// Prepares the application object before the main window exists: the
// floating-point state, the title from the executable's name, the
// application icon, the window font and the regional decimal separator.
void SetUpApplication(QApplication &application);

} // namespace kvarnel
