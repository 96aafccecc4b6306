// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnel {

// The table button: RunLaunchFlow (table/LaunchFlow.h) with the platform's
// spreadsheet application (table/PlatformSpreadsheet.h), the busy pointer
// meanwhile, and the one message in the simple message dialog (no icon, one
// OK, the application title as caption, centred on the screen). Each front
// end defines it in its YieldTableLauncher.cpp.
void YieldTableLauncher();

} // namespace kvarnel
