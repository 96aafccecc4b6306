// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "support/WorkedExamples.h"

using namespace kvarnel;

namespace {

class DilutionPanel : public WindowTest {
protected:
    void calculate(const QString &volume, const QString &strength, const QString &required)
    {
        paste(form->Edit4, volume);
        paste(form->Edit5, strength);
        paste(form->Edit6, required);
        click(form->Button4);
    }
};

// One worked example shows the fields and labels wired; the examples in
// full are the calculator's tests (tests/calc/).
TEST_F(DilutionPanel, AWorkedExample)
{
    const worked::Dilution &c = worked::kDilution[1];
    type(form->Edit4, QString::fromUtf8(c.volume));
    type(form->Edit5, QString::fromUtf8(c.strength));
    type(form->Edit6, QString::fromUtf8(c.required));
    click(form->Button4);
    EXPECT_EQ(form->Label13->text(), QString::fromUtf8(c.water) + QString::fromUtf8(" литров"));
    EXPECT_EQ(form->Label14->text(), QString::fromUtf8(c.newVolume) + QString::fromUtf8(" литров"));
    EXPECT_TRUE(dialogs.seen().empty());
}

TEST_F(DilutionPanel, FailurePathsChangeNoLabel)
{
    calculate(QStringLiteral("10"), QStringLiteral("96"), QStringLiteral("40"));
    const QStringList before = resultCaptions();
    struct {
        const char *volume, *strength, *required, *shown;
    } const cases[] = {
        // One row of each way to fail; every failure of the button is
        // tests/calc/FieldCalculationsTest.cpp's.
        // A required strength of exactly "0" is missing data; nothing is read.
        { "1,2,3", "x", "0", "Введи данные!" },
        // An empty required strength passes the test and the reader refuses it.
        { "10", "96", "", "'' is not a valid integer value." },
        // Any other zero divides by zero.
        { "10", "96", "00", "Floating point division by zero." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        dialogs.clear();
        calculate(QString::fromUtf8(c.volume), QString::fromUtf8(c.strength),
            QString::fromUtf8(c.required));
        ASSERT_EQ(dialogs.seen().size(), 1u);
        EXPECT_EQ(dialogs.seen().front().text, QString::fromUtf8(c.shown));
        EXPECT_EQ(resultCaptions(), before);
    }
}

TEST_F(DilutionPanel, TheStartingZerosAskForData)
{
    click(form->Button4);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen().front().objectName, QStringLiteral("MissingDataMessage"));
    EXPECT_EQ(form->Label13->text(), QStringLiteral("0"));
}

} // namespace
