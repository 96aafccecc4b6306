// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumericKeyFilter.h"

namespace kvarnel {

void NumericKeyFilter(char16_t &key)
{
    const bool admitted = key == u'\b' || key == u',' || (key >= u'0' && key <= u'9');
    if (!admitted)
        key = 0;
}

} // namespace kvarnel
