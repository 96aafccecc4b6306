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

} // namespace
