#include "ApplicationFrame.h"

#include "ApplicationTitle.h"
#include "Extended.h"
#include "MessageDialogs.h"
#include "RegionalSettings.h"
#include "YieldTableLauncher.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

void SetUpApplication(QApplication &application)
{
    kvarnel::ResetFloatingPointEnvironment();

    const QString title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
    kvarnel::SetApplicationTitle(title);
    QCoreApplication::setApplicationName(title);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kvarnel/wine-glass-32.png")));

    // The window font: 11 pixels high with a text height of 13, with Cyrillic.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    new RegionalSettings(&application);
    InitializeYieldTableLauncher();
}
