// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EventDispatch.h"

#include "numbers/Extended.h"
#include "numbers/Failures.h"
#include "numbers/Utf.h"
#include "numbers/dialogs/MessageDialogs.h"

#include <exception>

namespace kvarnel {

void Dispatch(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const EMathError &fault) {
        ResetFloatingPointEnvironment();
        ShowErrorDialog(fault);
    } catch (const Exception &failure) {
        ShowErrorDialog(failure);
    } catch (const std::exception &failure) {
        // Not one of the program's own failures (out of memory, say): still
        // shown, never allowed to end the program.
        ShowErrorDialog(Exception(FromUtf8(failure.what())));
    }
}

} // namespace kvarnel
