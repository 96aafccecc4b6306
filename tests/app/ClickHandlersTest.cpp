// SPDX-License-Identifier: GPL-3.0-or-later
// What each calculate button reads and writes, on a form of plain strings:
// the seam every front end stands on, without a window toolkit.

#include "app/ClickHandlers.h"
#include "numbers/DecimalSeparator.h"
#include "numbers/Extended.h"
#include "numbers/Failures.h"
#include "numbers/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace kvarnel {

namespace {
int gMissingDataMessages = 0;
} // namespace

// This suite's missing-data message: it counts.
void ShowMissingDataMessage()
{
    ++gMissingDataMessages;
}

} // namespace kvarnel

using namespace kvarnel;

namespace {

// The form's fields and labels, by the form's names.
struct PlainForm {
    enum Field { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10 };
    enum Label { Label3, Label4, Label7, Label13, Label14, Label30 };

    std::array<std::u16string, 10> fields { u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0",
        u"0" };
    std::map<Label, std::string> captions;
    std::vector<Field> read;

    std::u16string FieldText(Field field)
    {
        read.push_back(field);
        return fields[field];
    }
    void SetCaption(Label label, const std::u16string &caption)
    {
        captions[label] = ToUtf8(caption);
    }
};

class ClickHandlers : public testing::Test {
protected:
    void SetUp() override
    {
        previous = RegionalDecimalSeparator();
        SetRegionalDecimalSeparator(u',');
        gMissingDataMessages = 0;
    }
    void TearDown() override { SetRegionalDecimalSeparator(previous); }

    char16_t previous = u'.';
    PlainForm form;
};

TEST_F(ClickHandlers, EachButtonReadsItsFieldsAndWritesItsLabels)
{
    form.fields = { u"2,5", u"96", u"6", u"20", u"55", u"40", u"0,5", u"96", u"1,5", u"40" };
    HeadsCutClick(form);
    RawSpiritHeadsClick(form);
    DilutionClick(form);
    BlendStrengthClick(form);
    const std::map<PlainForm::Label, std::string> expected {
        { PlainForm::Label3, "2,4  лит." },
        { PlainForm::Label4, "120  мл." },
        { PlainForm::Label7, "300  мл." },
        { PlainForm::Label13, "7,5 литров" },
        { PlainForm::Label14, "27,5 литров" },
        { PlainForm::Label30, "54  гадусов" },
    };
    EXPECT_EQ(form.captions, expected);
    // Each field's text is taken once (in whatever order: the calculators
    // test and read them in field order).
    std::sort(form.read.begin(), form.read.end());
    EXPECT_EQ(form.read,
        (std::vector<PlainForm::Field> { PlainForm::Edit1, PlainForm::Edit2, PlainForm::Edit3,
            PlainForm::Edit4, PlainForm::Edit5, PlainForm::Edit6, PlainForm::Edit7,
            PlainForm::Edit8, PlainForm::Edit9, PlainForm::Edit10 }));
    EXPECT_EQ(gMissingDataMessages, 0);
}

TEST_F(ClickHandlers, AMissingFieldShowsTheMessageAndWritesNothing)
{
    form.fields[PlainForm::Edit2] = u"";
    HeadsCutClick(form);
    form.fields[PlainForm::Edit6] = u"0";
    DilutionClick(form);
    EXPECT_EQ(gMissingDataMessages, 2);
    EXPECT_TRUE(form.captions.empty());
}

TEST_F(ClickHandlers, AFailureLeavesEveryLabelAsItWas)
{
    form.fields[PlainForm::Edit7] = u"0";
    form.fields[PlainForm::Edit9] = u"0";
    EXPECT_THROW(BlendStrengthClick(form), EInvalidOp);
    ResetFloatingPointEnvironment();
    form.fields[PlainForm::Edit1] = u"1,2,3";
    EXPECT_THROW(HeadsCutClick(form), EConvertError);
    EXPECT_TRUE(form.captions.empty());
    EXPECT_EQ(gMissingDataMessages, 0);
}

} // namespace
