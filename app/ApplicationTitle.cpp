// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplicationTitle.h"

namespace kvarnel {

std::u16string ApplicationTitleFromPath(
    std::u16string_view executablePath, char16_t separator, const LowerCase &lowerCase)
{
    std::u16string_view name = executablePath;
    if (const size_t last = name.rfind(separator); last != std::u16string_view::npos)
        name.remove_prefix(last + 1);
    if (const size_t stop = name.find(u'.'); stop != std::u16string_view::npos)
        name = name.substr(0, stop);
    if (name.size() <= 1)
        return std::u16string(name);
    return std::u16string(name.substr(0, 1)) + lowerCase(name.substr(1));
}

} // namespace kvarnel
