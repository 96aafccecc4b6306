#pragma once

namespace kvarnel {

// The decimal separator of the user's regional settings, one setting for the
// whole process. The reader and the writer look it up afresh at every call,
// so a change takes effect with the next number read or written.
char16_t RegionalDecimalSeparator();
void SetRegionalDecimalSeparator(char16_t separator);

} // namespace kvarnel
