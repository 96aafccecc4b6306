// SPDX-License-Identifier: GPL-3.0-or-later
// How LeakSanitizer runs in the test programs that load the Calc plug-in
// with dlopen and with it LibreOffice's UNO libraries.
//
// Their thread-local storage is dynamic. At the leak check at exit, GCC 12's
// sanitizer runtime reads the main thread's dynamic thread vector under
// glibc 2.36 and now and then finds a bogus entry there (with
// LSAN_OPTIONS=verbosity=1: "DTLS 9 at 0x000000000999-0x003000001a9b"); its
// tracer then crashes on it ("Tracer caught signal 11"), and the run fails
// after every test has passed. Nothing of ours takes part: it is between the
// runtime and glibc. So here the check does not scan thread-local storage
// (use_tls=0); AddressSanitizer and the leak check itself stay on.
//
// Without that scan, blocks that only thread-local storage points to read
// as leaks, all in system libraries: glibc's table of the globally loaded
// objects, grown by dlopen; the text of the last dlerror, with its message;
// and a GLib block that Qt's event loop keeps per thread.

extern "C" const char *__lsan_default_options()
{
    return "use_tls=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:add_to_global_resize\n"
           "leak:_dlerror_run\n"
           "leak:libglib-2.0.so\n";
}
