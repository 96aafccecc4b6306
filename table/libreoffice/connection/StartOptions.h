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
    int connectSeconds
        = 60; // how long the start may take: the watcher's word, the office's accepting
    int answerSeconds = 60; // how long each later step may take: the load, the show, the release
    // How long an office that took the start over (its starter exited with
    // status 0) has to accept.
    int handOverSeconds = kHandOverSeconds;
    bool headless = false; // run the office without a display
};

} // namespace kvarnel::office
