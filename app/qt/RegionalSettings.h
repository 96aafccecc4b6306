// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace kvarnel {

// Keeps the number layer's decimal separator in step with the user's
// regional settings: read at start and again whenever the application is
// told that the locale changed.
class RegionalSettings : public QObject {
    Q_OBJECT

public:
    // Reads the separator now and watches `application` for locale changes.
    explicit RegionalSettings(QObject *application);

    // The separator of the locale that LC_ALL, LC_NUMERIC or LANG names, in
    // that order of precedence; the full stop for C, POSIX or none.
    static char16_t SeparatorFromEnvironment();
    // The first character of the named locale's decimal separator, or the
    // full stop when it has none.
    static char16_t SeparatorOfLocale(const QString &localeName);

    static void ReadSeparator();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kvarnel
