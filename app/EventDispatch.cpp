#include "app/EventDispatch.h"

#include "numbers/Extended.h"
#include "numbers/Failures.h"
#include "numbers/Utf.h"
#include "numbers/dialogs/Dialogs.h"

#include <exception>

void Dispatch(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const kvarnel::EMathError &fault) {
        kvarnel::ResetFloatingPointEnvironment();
        kvarnel::ShowErrorDialog(fault);
    } catch (const kvarnel::Exception &failure) {
        kvarnel::ShowErrorDialog(failure);
    } catch (const std::exception &failure) {
        // Not one of the program's own failures (out of memory, say): still
        // shown, never allowed to end the program.
        kvarnel::ShowErrorDialog(kvarnel::Exception(kvarnel::FromUtf8(failure.what())));
    }
}
