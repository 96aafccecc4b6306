// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/ApplicationFrame.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace kvarnel;

int main(int argc, char **argv)
{
    // Offscreen unless a test run asks for a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Russian regional settings: the comma is the decimal separator.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    SetUpApplication(application);
    return RUN_ALL_TESTS();
}
