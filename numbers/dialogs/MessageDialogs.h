#pragma once

#include "numbers/Failures.h"

#include <QString>

class QMessageBox;

namespace kvarnel {

// The box a calculator shows when one of its fields is missing: "Введи
// данные!", captioned "КВАРНЕЛ!", no icon, one OK. Returns when it is closed.
void ShowMissingDataMessage();

// The standard error dialog: the failure's message (with a full stop when
// it ends in a character above it), the application title as caption, the
// error icon and one OK. Returns when it is closed.
void ShowErrorDialog(const Exception &failure);

// The caption of the error dialog and of the launcher's message: the
// application's name, which start-up sets to the title.
QString ApplicationTitle();

// Shows a box modal to the whole program, over the window that was active,
// and returns when the user has closed it.
void RunModal(QMessageBox &box);

} // namespace kvarnel
