#pragma once

// The C interface of the LibreOffice Calc plug-in, so that the program links
// no UNO library and runs where LibreOffice is absent. Text is UTF-8; each
// call that can fail returns 0 on success and otherwise writes a
// description into `error` (at most `errorSize` bytes, terminated).

#include <cstddef>

#define KVARNEL_CALC_EXPORT __attribute__((visibility("default")))

extern "C" {

struct KvarnelCalc;

// Where to find the office and how to start it. Null members mean: find the
// office where LibreOffice's own bootstrap would, and use the user's profile.
struct KvarnelCalcOptions {
    const char *officeProgram; // the soffice program to start
    const char *profileUrl; // a file: URL for the office's user profile
    const char *pipeName; // the pipe the office accepts connections on
    int connectSeconds; // how long to wait for the office to accept
    int headless; // non-zero: run the office without a display
};

// Starts the office and connects to it; null when it cannot be started.
KVARNEL_CALC_EXPORT KvarnelCalc *kvarnel_calc_start(
    const KvarnelCalcOptions *options, char *error, std::size_t errorSize);
KVARNEL_CALC_EXPORT int kvarnel_calc_open(
    KvarnelCalc *calc, const char *path, char *error, std::size_t errorSize);
KVARNEL_CALC_EXPORT int kvarnel_calc_show(KvarnelCalc *calc, char *error, std::size_t errorSize);
// Drops every reference; never closes a document or the office.
KVARNEL_CALC_EXPORT void kvarnel_calc_release(KvarnelCalc *calc);
}
