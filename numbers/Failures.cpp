// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Failures.h"

#include "numbers/Utf.h"

namespace kvarnel {

Exception::Exception(std::u16string message)
    : message_(std::move(message))
    , utf8_(ToUtf8(message_))
{
}

EInvalidOp::EInvalidOp()
    : EMathError(u"Invalid floating point operation")
{
}

EZeroDivide::EZeroDivide()
    : EMathError(u"Floating point division by zero")
{
}

EOverflow::EOverflow()
    : EMathError(u"Floating point overflow")
{
}

} // namespace kvarnel
