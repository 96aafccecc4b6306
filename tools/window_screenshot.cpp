// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the main window's client area as it looks at start.
//   QT_QPA_PLATFORM=offscreen window_screenshot window.png

#include "app/qt/ApplicationFrame.h"
#include "app/qt/TForm1.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_screenshot FILE.png\n");
        return 2;
    }
    QApplication application(argc, argv);
    kvarnel::SetUpApplication(application);
    kvarnel::TForm1 form;
    form.show();
    QApplication::processEvents();
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
