// SPDX-License-Identifier: GPL-3.0-or-later
// How AddressSanitizer records where a block was allocated, in the test
// programs that talk to LibreOffice.
//
// LibreOffice's libraries are built without frame pointers, so the fast
// unwinder stops at the first of their frames: a block that the type library
// allocates through rtl_uString_new_WithLength would then show only that
// frame, and could be suppressed only by naming all of libuno_sal, which
// would hide a leak of our own made through it. The slower unwinder reads
// the whole stack, so tests/sanitizers/lsan.supp can name the LibreOffice
// function that allocates and caches instead.

extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
