// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start options as they cross into the plug-in: the C structure of
// CalcPlugin.h, made by the program's side and read by the plug-in.

#include "table/libreoffice/connection/StartOptions.h"
#include "table/libreoffice/plugin/CalcPlugin.h"

namespace kvarnel::office {

// The C form of `options`; it points into `options`, which must outlive it.
inline KvarnelCalcOptions ToCalcOptions(const StartOptions &options)
{
    const auto text
        = [](const std::string &value) { return value.empty() ? nullptr : value.c_str(); };
    return { text(options.officeProgram), text(options.profileUrl), text(options.pipeName),
        text(options.watcherProgram), options.connectSeconds, options.headless ? 1 : 0,
        options.answerSeconds };
}

inline StartOptions FromCalcOptions(const KvarnelCalcOptions *options)
{
    StartOptions start;
    if (options) {
        start.officeProgram = options->officeProgram ? options->officeProgram : "";
        start.profileUrl = options->profileUrl ? options->profileUrl : "";
        start.pipeName = options->pipeName ? options->pipeName : "";
        start.watcherProgram = options->watcherProgram ? options->watcherProgram : "";
        if (options->connectSeconds > 0)
            start.connectSeconds = options->connectSeconds;
        start.headless = options->headless != 0;
        if (options->answerSeconds > 0)
            start.answerSeconds = options->answerSeconds;
    }
    return start;
}

} // namespace kvarnel::office
