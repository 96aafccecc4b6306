// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kvarnel {

// Why the file at `path` cannot be loaded as a plug-in of this program, in
// words for a person, or nothing when it can: it must be a shared object
// for this program's processor whose program headers, and the parts of the
// file they map, lie within the file. The dynamic loader maps those parts
// as they are; one that reaches past the end of a cut-short file ends the
// program (SIGBUS) at the first touch instead of failing the load.
//
//   CheckPluginFile("lib/kvarnel/libkvarnel_calc.so")         -> ""
//   CheckPluginFile(a copy cut to half its size) -> "… повреждён: …"
std::string CheckPluginFile(const std::string &path);

} // namespace kvarnel
