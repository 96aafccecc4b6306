// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/RegionalSettings.h"

#include "app/RegionalSettingsChange.h"
#include "numbers/DecimalSeparator.h"

#include <QEvent>
#include <QLocale>

namespace kvarnel {

RegionalSettings::RegionalSettings(QObject *application)
    : QObject(application)
{
    ReadSeparator();
    application->installEventFilter(this);
}

char16_t RegionalSettings::SeparatorOfLocale(const QString &localeName)
{
    QString name = localeName;
    name.truncate(name.indexOf(u'@') >= 0 ? name.indexOf(u'@') : name.size());
    name.truncate(name.indexOf(u'.') >= 0 ? name.indexOf(u'.') : name.size());
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return u'.';
    return DecimalSeparatorFromSetting(QLocale(name).decimalPoint().toStdU16String());
}

char16_t RegionalSettings::SeparatorFromEnvironment()
{
    for (const char *variable : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return SeparatorOfLocale(value);
    }
    return u'.';
}

void RegionalSettings::ReadSeparator()
{
    SetRegionalDecimalSeparator(SeparatorFromEnvironment());
}

bool RegionalSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Every widget is told of a locale change; each notice reads the settings again.
    if (event->type() == QEvent::LocaleChange)
        ReadSeparator();
    return QObject::eventFilter(watched, event);
}

} // namespace kvarnel
