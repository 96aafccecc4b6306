// SPDX-License-Identifier: GPL-3.0-or-later
// The web front end's presses, as the page makes them: the fields' texts in,
// the captions and the box out, on the worked examples and the failures.

#include "app/web/WebForm.h"
#include "numbers/DecimalSeparator.h"
#include "numbers/Utf.h"
#include "support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kvarnel;

namespace {

using Captions = std::vector<std::pair<int, std::u16string>>;

std::u16string U(const char *text)
{
    return FromUtf8(text);
}

class WebFormTest : public testing::Test {
protected:
    void SetUp() override { SetRegionalDecimalSeparator(u','); }

    // Sets fields from Edit`first` on and presses `button`.
    WebForm::Outcome Press(int button, int first, std::vector<const char *> texts)
    {
        for (const char *text : texts)
            form_.SetFieldText(first++, U(text));
        return form_.Click(button);
    }

    WebForm form_;
};

TEST_F(WebFormTest, WorkedExamplesGiveTheLabelsTheirCaptions)
{
    for (const auto &example : worked::kHeadsCut) {
        const auto outcome = Press(1, 1, { example.volume, example.strength });
        EXPECT_EQ(outcome.dialog.kind, DialogKind::None);
        EXPECT_EQ(outcome.captions,
            (Captions {
                { 3, U(example.alcohol) + u"  лит." }, { 4, U(example.heads) + u"  мл." } }))
            << example.volume << " " << example.strength;
    }
    for (const auto &example : worked::kRawSpirit)
        EXPECT_EQ(Press(3, 3, { example.sugar }).captions,
            (Captions { { 7, U(example.heads) + u"  мл." } }));
    for (const auto &example : worked::kDilution)
        EXPECT_EQ(Press(4, 4, { example.volume, example.strength, example.required }).captions,
            (Captions { { 13, U(example.water) + u" литров" },
                { 14, U(example.newVolume) + u" литров" } }));
    for (const auto &example : worked::kBlend)
        EXPECT_EQ(Press(5, 7,
                      { example.firstVolume, example.firstStrength, example.secondVolume,
                          example.secondStrength })
                      .captions,
            (Captions { { 30, U(example.mixture) + u"  гадусов" } }));
}

TEST_F(WebFormTest, AMissingFieldAsksForDataAndWritesNothing)
{
    struct Case {
        int button, first;
        std::vector<const char *> texts;
    };
    const Case cases[] = {
        { 1, 1, { "", "40" } },
        { 1, 1, { "10", "" } },
        { 3, 3, { "" } },
        { 4, 4, { "10", "96", "0" } }, // "0" is missing there
        { 4, 4, { "", "96", "40" } },
        { 5, 7, { "1", "40", "1", "" } },
    };
    for (const auto &entry : cases) {
        const auto outcome = Press(entry.button, entry.first, entry.texts);
        EXPECT_TRUE(outcome.captions.empty()) << entry.button;
        EXPECT_EQ(outcome.dialog.kind, DialogKind::MissingData);
        EXPECT_EQ(outcome.dialog.text, u"Введи данные!");
        EXPECT_EQ(outcome.dialog.caption, u"КВАРНЕЛ!");
    }
}

TEST_F(WebFormTest, AFailureShowsTheErrorDialogAndWritesNothing)
{
    struct Case {
        int button, first;
        std::vector<const char *> texts;
        const char16_t *text;
    };
    const Case cases[] = {
        { 1, 1, { "10", "40,5" }, u"'40,5' is not a valid integer value." },
        { 1, 1, { "2.5", "40" }, u"'2.5' is not a valid floating point value." },
        { 1, 1, { " ", "40" }, u"' ' is not a valid floating point value." },
        { 3, 3, { "1E1000" }, u"Floating point overflow." },
        { 5, 7, { "0", "40", "0", "40" }, u"Invalid floating point operation." },
    };
    for (const auto &entry : cases) {
        const auto outcome = Press(entry.button, entry.first, entry.texts);
        EXPECT_TRUE(outcome.captions.empty()) << entry.texts[0];
        EXPECT_EQ(outcome.dialog.kind, DialogKind::Error);
        EXPECT_EQ(outcome.dialog.text, entry.text);
        EXPECT_EQ(outcome.dialog.caption, u"kvarnel");
    }
}

TEST_F(WebFormTest, AfterAFaultTheNextPressComputesAsUsual)
{
    EXPECT_EQ(
        Press(5, 7, { "1", "40", "-1", "41" }).dialog.text, u"Floating point division by zero.");
    EXPECT_EQ(
        Press(5, 7, { "1", "40", "1", "41" }).captions, (Captions { { 30, u"40,5  гадусов" } }));
}

TEST_F(WebFormTest, OtherButtonsDoNothing)
{
    for (int button : { 0, 2, 6, -1 }) {
        const auto outcome = form_.Click(button);
        EXPECT_TRUE(outcome.captions.empty());
        EXPECT_EQ(outcome.dialog.kind, DialogKind::None);
    }
}

} // namespace
