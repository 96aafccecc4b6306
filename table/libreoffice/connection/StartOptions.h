// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the office is found, started and reached: the one description that
// the program, the plug-in and the tests share. It crosses into the plug-in
// as the C structure of plugin/CalcPlugin.h (plugin/CalcOptions.h).

#include "table/libreoffice/connection/WatchReport.h"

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
    int handOverSeconds = kHandOverSeconds;
    bool headless = false; // run the office without a display
};

} // namespace kvarnel::office
