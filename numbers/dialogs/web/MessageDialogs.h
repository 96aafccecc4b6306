// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two boxes in the web front end. A handler runs to its end inside one
// call from the page, and a box is the last thing a handler does, so the
// box is recorded here and the page shows it as a modal <dialog> once the
// call has returned: what the user sees and when is the same as with a box
// that returns when it is closed.

#include <string>

namespace kvarnel {

enum class DialogKind {
    None,
    MissingData, // "Введи данные!", "КВАРНЕЛ!", no icon
    Error, // the standard error dialog, with the error icon
};

struct DialogRequest {
    DialogKind kind = DialogKind::None;
    std::u16string text;
    std::u16string caption;
};

// The box asked for since the last call, which it clears.
DialogRequest TakeDialogRequest();

// The error dialog's caption, the application's title.
void SetApplicationTitle(std::u16string title);

} // namespace kvarnel
