// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/RegionalSettings.h"
#include "WindowFixture.h"
#include "numbers/DecimalSeparator.h"
#include "support/EnvironmentGuard.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

class RegionalSettingsOfTheWindow : public WindowTest { };

TEST_F(RegionalSettingsOfTheWindow, AChangeOfRegionalSettingsChangesTheSeparator)
{
    QEvent change(QEvent::LocaleChange);
    struct Rereads {
        QEvent &change;
        // After the locale has been put back: the separator of the rest of the run.
        ~Rereads() { QApplication::sendEvent(qApp, &change); }
    } rereadAtEnd { change };
    EnvironmentGuard locale;
    locale.set("LC_ALL", "en_US.UTF-8");
    QApplication::sendEvent(qApp, &change);
    EXPECT_EQ(kvarnel::RegionalDecimalSeparator(), u'.');

    type(form->Edit3, QStringLiteral("2,5")); // the comma can still be typed
    click(form->Button3);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(
        dialogs.seen().front().text, QStringLiteral("'2,5' is not a valid floating point value."));
    type(form->Edit3, QString());
    QTest::keyClicks(form->Edit3, QStringLiteral("2.5"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("25")); // the full stop cannot
    paste(form->Edit3, QStringLiteral("2.5"));
    click(form->Button3);
    EXPECT_EQ(form->Label7->text(), QString::fromUtf8("125  мл."));
    paste(form->Edit3, QStringLiteral("0.31"));
    click(form->Button3);
    EXPECT_EQ(form->Label7->text(), QString::fromUtf8("15.5  мл."));
}

TEST_F(RegionalSettingsOfTheWindow, TheSeparatorComesBackWithTheRegionalSettings)
{
    QEvent change(QEvent::LocaleChange);
    {
        EnvironmentGuard locale;
        locale.set("LC_ALL", "en_US.UTF-8");
        QApplication::sendEvent(qApp, &change);
        ASSERT_EQ(kvarnel::RegionalDecimalSeparator(), u'.');
    }
    QApplication::sendEvent(qApp, &change);
    EXPECT_EQ(kvarnel::RegionalDecimalSeparator(), u',');
}

TEST(RegionalSettings, ReadsTheSeparatorOfTheNamedLocale)
{
    const std::pair<const char *, char16_t> cases[] = {
        { "ru_RU.UTF-8", u',' },
        { "de_DE@euro", u',' },
        { "en_US.UTF-8", u'.' },
        { "C", u'.' },
        { "POSIX", u'.' },
        { "C.UTF-8", u'.' },
        { "", u'.' },
        { "fr_FR", u',' },
    };
    for (const auto &[name, separator] : cases)
        EXPECT_EQ(RegionalSettings::SeparatorOfLocale(QString::fromLatin1(name)), separator)
            << name;
}

} // namespace
