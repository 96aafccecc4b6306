// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/FieldCalculations.h"
#include "numbers/Numbers.h"
#include "support/SeparatorGuard.h"

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

class FieldCalculations : public testing::Test {
protected:
    SeparatorGuard comma { u',' };
};

std::string Utf8(const std::optional<TwoResultCaptions> &captions)
{
    return captions ? ToUtf8((*captions)[0]) + " | " + ToUtf8((*captions)[1]) : "missing";
}

std::string Utf8(const std::optional<std::u16string> &caption)
{
    return caption ? ToUtf8(*caption) : "missing";
}

TEST_F(FieldCalculations, WriteEachResultWithItsUnit)
{
    EXPECT_EQ(Utf8(HeadsCutCaptions(u"10", u"40")), "4  лит. | 200  мл.");
    EXPECT_EQ(Utf8(RawSpiritHeadsCaption(u"6")), "300  мл.");
    EXPECT_EQ(Utf8(DilutionCaptions(u"1", u"40", u"50")), "-0,2 литров | 0,8 литров");
    EXPECT_EQ(Utf8(BlendStrengthCaption(u"1", u"40", u"2", u"96")), "77,3333333333333  гадусов");
}

TEST_F(FieldCalculations, TestEveryFieldForPresenceBeforeReadingAny)
{
    EXPECT_EQ(Utf8(HeadsCutCaptions(u"", u"x")), "missing");
    EXPECT_EQ(Utf8(HeadsCutCaptions(u"1,2,3", u"")), "missing");
    EXPECT_EQ(Utf8(RawSpiritHeadsCaption(u"")), "missing");
    EXPECT_EQ(Utf8(DilutionCaptions(u"1,2,3", u"x", u"0")), "missing");
    EXPECT_EQ(Utf8(DilutionCaptions(u"", u"40", u"35")), "missing");
    EXPECT_EQ(Utf8(BlendStrengthCaption(u"1,2,3", u"x", u"y", u"")), "missing");
    // A text of spaces is present.
    EXPECT_THROW(RawSpiritHeadsCaption(u" "), EConvertError);
}

TEST_F(FieldCalculations, ReadTheFieldsInOrderAndNameTheFirstUnreadable)
{
    const auto message = [](auto &&calculate) {
        try {
            calculate();
        } catch (const Exception &failure) {
            return ToUtf8(failure.message());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([] { HeadsCutCaptions(u"1,2,3", u"40,5"); }),
        "'1,2,3' is not a valid floating point value");
    EXPECT_EQ(
        message([] { DilutionCaptions(u"10", u"96", u""); }), "'' is not a valid integer value");
    EXPECT_EQ(
        message([] { DilutionCaptions(u"10", u"96", u"00"); }), "Floating point division by zero");
    EXPECT_EQ(message([] { BlendStrengthCaption(u"1", u"40", u"x", u"y"); }),
        "'x' is not a valid floating point value");
    EXPECT_EQ(message([] { BlendStrengthCaption(u"0", u"40", u"0", u"96"); }),
        "Invalid floating point operation");
}

// Every way a button's work fails, as the window shows it: the missing-data
// message ("missing") or the failure's message (the dialog appends the
// full stop). The window's tests take one row of each way.
TEST_F(FieldCalculations, FailTheWayTheirFieldsSay)
{
    const auto outcome = [](auto &&calculate) {
        try {
            return calculate() ? std::string("a result") : std::string("missing");
        } catch (const EMathError &failure) {
            ResetFloatingPointEnvironment();
            return ToUtf8(failure.message());
        } catch (const Exception &failure) {
            return ToUtf8(failure.message());
        }
    };
    struct HeadsCutCase {
        const char16_t *volume, *strength;
        const char *shown;
    };
    for (const HeadsCutCase &c : {
             HeadsCutCase { u"", u"x", "missing" },
             HeadsCutCase { u"1,2,3", u"", "missing" },
             HeadsCutCase { u"1,2,3", u"40,5", "'1,2,3' is not a valid floating point value" },
             HeadsCutCase { u"10", u"40,5", "'40,5' is not a valid integer value" },
             HeadsCutCase { u"10", u"2147483648", "'2147483648' is not a valid integer value" },
             // A pasted text with spaces is named exactly, spaces and all.
             HeadsCutCase { u"10", u" 40 ", "' 40 ' is not a valid integer value" },
             HeadsCutCase { u"1E1000", u"40", "Floating point overflow" },
             HeadsCutCase { u"1E308", u"9000", "Floating point overflow" },
         })
        EXPECT_EQ(outcome([&] { return HeadsCutCaptions(c.volume, c.strength); }), c.shown)
            << c.shown;
    EXPECT_EQ(outcome([] { return RawSpiritHeadsCaption(u""); }), "missing");
    EXPECT_EQ(outcome([] { return RawSpiritHeadsCaption(u" "); }),
        "' ' is not a valid floating point value");
    EXPECT_EQ(outcome([] { return RawSpiritHeadsCaption(u"1E308"); }), "Floating point overflow");

    struct DilutionCase {
        const char16_t *volume, *strength, *required;
        const char *shown;
    };
    for (const DilutionCase &c : {
             // A required strength of exactly "0" is missing data; nothing is read.
             DilutionCase { u"1,2,3", u"x", u"0", "missing" },
             DilutionCase { u"", u"96", u"40", "missing" },
             DilutionCase { u"10", u"", u"40", "missing" },
             // Any other zero divides by zero.
             DilutionCase { u"10", u"96", u"00", "Floating point division by zero" },
             DilutionCase { u"10", u"96", u"-0", "Floating point division by zero" },
             DilutionCase { u"0", u"96", u"00", "Invalid floating point operation" },
             DilutionCase { u"10", u"0", u"$0", "Invalid floating point operation" },
             // An empty required strength passes the test and the reader refuses it.
             DilutionCase { u"10", u"96", u"", "'' is not a valid integer value" },
             DilutionCase { u"10", u"96", u"0,5", "'0,5' is not a valid integer value" },
             // Only the first unreadable field is named.
             DilutionCase { u"1,2,3", u"40,5", u"", "'1,2,3' is not a valid floating point value" },
             DilutionCase { u"10", u"40,5", u"x", "'40,5' is not a valid integer value" },
             DilutionCase { u"1E308", u"2147483647", u"1", "Floating point overflow" },
         })
        EXPECT_EQ(
            outcome([&] { return DilutionCaptions(c.volume, c.strength, c.required); }), c.shown)
            << c.shown;

    struct BlendCase {
        const char16_t *v1, *s1, *v2, *s2;
        const char *shown;
    };
    for (const BlendCase &c : {
             BlendCase { u"0", u"40", u"0", u"96", "Invalid floating point operation" },
             BlendCase { u"1", u"40", u"-1", u"96", "Floating point division by zero" },
             BlendCase { u"1,2,3", u"40", u"1", u"", "missing" },
             BlendCase { u"1", u"40,5", u"1", u"41", "'40,5' is not a valid integer value" },
             BlendCase {
                 u"1,2,3", u"40,5", u"x", u"y", "'1,2,3' is not a valid floating point value" },
             BlendCase { u"1", u"40", u"1E400", u"1", "Floating point overflow" },
         })
        EXPECT_EQ(outcome([&] { return BlendStrengthCaption(c.v1, c.s1, c.v2, c.s2); }), c.shown)
            << c.shown;
}

} // namespace
