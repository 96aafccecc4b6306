// SPDX-License-Identifier: GPL-3.0-or-later
// table_press PLUGIN OFFICE PROFILE_URL PIPE FOLDER [display]: one press of
// the table button, as a program of its own (the office headless, or on the
// display of DISPLAY when "display" is given), for the tests of presses from several
// programs at once. It says "ready" on standard output and waits for a line
// on standard input before it presses; then it says what the press said
// ("ok", the one message, or the error's text) and exits.

#include "numbers/Failures.h"
#include "numbers/Utf.h"
#include "table/LaunchFlow.h"
#include "table/libreoffice/starter/CalcPluginStarter.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 6 && argc != 7)
        return 2;
    QCoreApplication application(argc, argv);
    kvarnel::CalcPluginStarter::Options options;
    options.pluginPath = QString::fromLocal8Bit(argv[1]);
    options.office.officeProgram = argv[2];
    options.office.profileUrl = argv[3];
    options.office.pipeName = argv[4];
    options.office.headless = argc == 6;
    options.office.connectSeconds = 120;
    options.office.answerSeconds = 120;
    const std::string folder = argv[5];

    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);

    kvarnel::CalcPluginStarter starter(options);
    std::string said = "ok";
    kvarnel::LaunchFeedback feedback;
    feedback.showMessage = [&](const std::u16string &text) { said = kvarnel::ToUtf8(text); };
    try {
        kvarnel::RunLaunchFlow(
            starter, [&] { return folder; }, feedback);
    } catch (const kvarnel::Exception &failure) {
        said = kvarnel::ToUtf8(failure.message());
    }
    if (said != "ok" && !starter.lastFailure().isEmpty())
        said += " (" + starter.lastFailure().toStdString() + ")";
    std::cout << said << std::endl;
    return 0;
}
