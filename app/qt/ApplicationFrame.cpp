// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/ApplicationFrame.h"

#include "app/ApplicationTitle.h"
#include "app/qt/DeferredIconEngine.h"
#include "app/qt/RegionalSettings.h"
#include "numbers/Extended.h"
#include "table/PlatformSpreadsheet.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace kvarnel {

void SetUpApplication(QApplication &application)
{
    ResetFloatingPointEnvironment();

    const std::u16string title
        = ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdU16String(), u'/',
            [](std::u16string_view text) {
                return QString::fromRawData(reinterpret_cast<const QChar *>(text.data()),
                    static_cast<qsizetype>(text.size()))
                    .toLower()
                    .toStdU16String();
            });
    QCoreApplication::setApplicationName(QString::fromStdU16String(title));
    QApplication::setWindowIcon(DeferredIconEngine::Icon(
        { { QStringLiteral(":/kvarnel/wine-glass-32.png"), QSize(32, 32) } }));
    // Ties the window to its menu entry where the desktop matches them by name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kvarnel.Kvarnel"));

    // The window font: 11 pixels high with a text height of 13, with Cyrillic.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    new RegionalSettings(&application);
    InitializeYieldTableLauncher();
}

} // namespace kvarnel
