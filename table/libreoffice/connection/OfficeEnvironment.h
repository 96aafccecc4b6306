// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The environment an office is started with: ours, but for a locale it can
// use. The office turns file URLs into file names in the character set of
// its locale; with one that is not UTF-8 (LANG=C, LANG=POSIX, none at all,
// or a locale that is not installed, where it falls back to ASCII) a folder
// named in Cyrillic cannot be opened ("type detection failed"). Then the
// office gets the character type of C.UTF-8: as LC_CTYPE alone where it can,
// or as LC_ALL (the user's language kept through LANGUAGE) where LC_ALL
// would override it or the user's locale is missing.
//
//   { "LANG=ru_RU.UTF-8" }, ru_RU.UTF-8 installed -> { "LANG=ru_RU.UTF-8" }
//   { "LANG=C" }        -> { "LANG=C", "LC_CTYPE=C.UTF-8" }
//   { "LANG=ru_RU.UTF-8" }, not installed
//       -> { "LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8", "LANGUAGE=ru_RU" }

#include <string>
#include <vector>

namespace kvarnel::office {

// `environment` as "NAME=value" entries; the result in the same form.
std::vector<std::string> OfficeEnvironment(const std::vector<std::string> &environment);

// This process's own environment, in that form.
std::vector<std::string> ProcessEnvironment();

} // namespace kvarnel::office
