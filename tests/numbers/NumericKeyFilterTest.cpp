#include "numbers/Numbers.h"

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

char16_t Filtered(char16_t key)
{
    NumericKeyFilter(key);
    return key;
}

TEST(NumericKeyFilter, AdmitsDigitsCommaAndBackspace)
{
    for (char16_t key : std::u16string(u"0123456789,\b"))
        EXPECT_EQ(Filtered(key), key) << int(key);
}

TEST(NumericKeyFilter, DropsEveryOtherCharacter)
{
    int admitted = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto key = static_cast<char16_t>(code);
        const char16_t result = Filtered(key);
        if (result != 0) {
            EXPECT_EQ(result, key);
            ++admitted;
        }
    }
    EXPECT_EQ(admitted, 12); // ten digits, the comma, backspace
}

TEST(NumericKeyFilter, DropsTheKeysOfShortcutsAndSeparators)
{
    for (char16_t key : { u'.', u'-', u'+', u' ', u'\r', u'\x1b', u'\x03', u'\x18', u'\x16',
             u'\x1a', u'\x7f', u'a', u'E', u'ю', u'\u066B' })
        EXPECT_EQ(Filtered(key), 0) << int(key);
}

} // namespace
