#pragma once

// How the office is found, started and reached: the one description that
// the program, the plug-in and the tests share. It crosses into the plug-in
// as the C structure of CalcPlugin.h.

#include "table/libreoffice/CalcPlugin.h"

#include <string>

namespace kvarnel::office {

struct StartOptions {
    std::string officeProgram; // empty: found as LibreOffice's bootstrap finds it
    std::string profileUrl; // empty: the user's own profile (a file: URL otherwise)
    std::string pipeName; // empty: one per user
    std::string watcherProgram; // empty: kvarnel-watch beside the plug-in
    int connectSeconds = 60; // how long to wait for the office to accept
    // How long an office that took the start over (its starter exited with
    // status 0) has to accept.
    int handOverSeconds = 15;
    bool headless = false; // run the office without a display
};

// The C form of `options`; it points into `options`, which must outlive it.
inline KvarnelCalcOptions ToCalcOptions(const StartOptions &options)
{
    const auto text
        = [](const std::string &value) { return value.empty() ? nullptr : value.c_str(); };
    return { text(options.officeProgram), text(options.profileUrl), text(options.pipeName),
        text(options.watcherProgram), options.connectSeconds, options.headless ? 1 : 0 };
}

inline StartOptions FromCalcOptions(const KvarnelCalcOptions *options)
{
    StartOptions start;
    if (options) {
        start.officeProgram = options->officeProgram ? options->officeProgram : "";
        start.profileUrl = options->profileUrl ? options->profileUrl : "";
        start.pipeName = options->pipeName ? options->pipeName : "";
        start.watcherProgram = options->watcherProgram ? options->watcherProgram : "";
        start.connectSeconds = options->connectSeconds;
        start.headless = options->headless != 0;
    }
    return start;
}

} // namespace kvarnel::office
