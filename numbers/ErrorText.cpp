// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/ErrorText.h"

namespace kvarnel {

std::u16string ErrorDialogText(std::u16string message)
{
    if (!message.empty() && message.back() > u'.')
        message += u'.';
    return message;
}

} // namespace kvarnel
