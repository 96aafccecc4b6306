#include "numbers/DecimalSeparator.h"

namespace kvarnel {

namespace {
// Only the window's thread reads and writes it, between events.
char16_t gSeparator = u'.';
} // namespace

char16_t RegionalDecimalSeparator()
{
    return gSeparator;
}

void SetRegionalDecimalSeparator(char16_t separator)
{
    gSeparator = separator;
}

} // namespace kvarnel
