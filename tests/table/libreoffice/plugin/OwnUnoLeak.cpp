// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks one block of its own through the UNO libraries and exits, for the
// check that the leak suppressions (tests/sanitizers/lsan.supp) name
// LibreOffice's caching functions only and still let such a leak be
// reported:
//   own_uno_leak string     a string made with libuno_sal, never released
//   own_uno_leak sequence   a sequence made with libuno_cppu, one reference
//                           too many taken on it

#include <com/sun/star/uno/Sequence.hxx>
#include <osl/interlck.h>
#include <rtl/ustring.h>

#include <cstring>
#include <thread>

namespace {

void LeakString()
{
    rtl_uString *text = nullptr;
    const sal_Unicode letters[] = { 'o', 'u', 'r', 's' };
    rtl_uString_newFromStr_WithLength(&text, letters, 4);
}

void LeakSequence()
{
    const css::uno::Sequence<sal_Int32> numbers(3);
    osl_atomic_increment(&numbers.get()->nRefCount);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    void (*leak)() = nullptr;
    if (std::strcmp(argv[1], "string") == 0)
        leak = LeakString;
    else if (std::strcmp(argv[1], "sequence") == 0)
        leak = LeakSequence;
    else
        return 2;
    // On a thread that has ended by the leak check, so that no stale copy of
    // the pointer on a live stack keeps the block reachable.
    std::thread(leak).join();
    return 0;
}
