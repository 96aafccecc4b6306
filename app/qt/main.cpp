// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/ApplicationFrame.h"
#include "app/qt/DisplayCheck.h"
#include "app/qt/TForm1.h"
#include "table/PlatformSpreadsheet.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Without a display Qt would abort with a core dump; the user gets one
    // line that says why, and a plain failure status.
    if (!kvarnel::CanReachADisplay()) {
        kvarnel::SayThereIsNoDisplay();
        return 1;
    }
    kvarnel::EndPlainlyIfTheDisplayFails();
    // The program takes no command-line options: Qt sees only the program name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    kvarnel::ForgetTheDisplayCheck();
    kvarnel::SetUpApplication(application);
    int status = 0;
    {
        kvarnel::TForm1 form;
        form.show();
        status = QApplication::exec();
    }
    kvarnel::FinalizeYieldTableLauncher();
    return status;
}
