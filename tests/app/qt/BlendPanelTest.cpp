// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "numbers/Extended.h"
#include "support/WorkedExamples.h"

#include <cfenv>

using namespace kvarnel;

namespace {

class BlendPanel : public WindowTest {
protected:
    void calculate(const char *v1, const char *s1, const char *v2, const char *s2)
    {
        paste(form->Edit7, QString::fromUtf8(v1));
        paste(form->Edit8, QString::fromUtf8(s1));
        paste(form->Edit9, QString::fromUtf8(v2));
        paste(form->Edit10, QString::fromUtf8(s2));
        click(form->Button5);
    }
};

// One worked example shows the fields and the label wired; the examples in
// full are the calculator's tests (tests/calc/).
TEST_F(BlendPanel, AWorkedExample)
{
    const worked::Blend &c = worked::kBlend[2];
    type(form->Edit7, QString::fromUtf8(c.firstVolume));
    type(form->Edit8, QString::fromUtf8(c.firstStrength));
    type(form->Edit9, QString::fromUtf8(c.secondVolume));
    type(form->Edit10, QString::fromUtf8(c.secondStrength));
    click(form->Button5);
    EXPECT_EQ(form->Label30->text(), QString::fromUtf8(c.mixture) + QString::fromUtf8("  гадусов"));
    EXPECT_TRUE(dialogs.seen().empty());
}

TEST_F(BlendPanel, FailurePathsLeaveTheLabelAsItWas)
{
    calculate("1", "40", "1", "41");
    const QStringList before = resultCaptions();
    struct {
        const char *v1, *s1, *v2, *s2, *shown;
    } const cases[] = {
        // One row of each way to fail; every failure of the button is
        // tests/calc/FieldCalculationsTest.cpp's.
        { "1", "40", "-1", "96", "Floating point division by zero." },
        { "1,2,3", "40", "1", "", "Введи данные!" },
        { "1", "40,5", "1", "41", "'40,5' is not a valid integer value." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        dialogs.clear();
        calculate(c.v1, c.s1, c.v2, c.s2);
        ASSERT_EQ(dialogs.seen().size(), 1u);
        EXPECT_EQ(dialogs.seen().front().text, QString::fromUtf8(c.shown));
        EXPECT_EQ(resultCaptions(), before);
    }
}

TEST_F(BlendPanel, TheStartingZerosAreAnInvalidOperation)
{
    click(form->Button5);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen().front().text, QStringLiteral("Invalid floating point operation."));
    EXPECT_EQ(form->Label30->text(), QStringLiteral("0"));
    // The next calculation starts clean.
    calculate("10", "96", "15", "0");
    EXPECT_EQ(form->Label30->text(), QString::fromUtf8("38,4  гадусов"));
}

// A floating-point fault that ends a handler puts the floating-point
// environment back as it is at start-up, whatever changed it.
TEST_F(BlendPanel, AFaultPutsTheFloatingPointEnvironmentBack)
{
    struct Restore {
        ~Restore() { kvarnel::ResetFloatingPointEnvironment(); }
    } restore;
    std::fesetround(FE_UPWARD);
    click(form->Button5); // 0 / 0
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

} // namespace
