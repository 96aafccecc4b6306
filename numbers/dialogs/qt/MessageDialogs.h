// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/dialogs/MessageDialogs.h"

#include <QString>

class QMessageBox;

namespace kvarnel {

// The caption of the error dialog and of the launcher's message: the
// application's name, which start-up sets to the title.
QString ApplicationTitle();

// Shows a box modal to the whole program, over the window that was active,
// and returns when the user has closed it.
void RunModal(QMessageBox &box);

} // namespace kvarnel
