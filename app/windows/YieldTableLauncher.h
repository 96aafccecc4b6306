#pragma once

namespace kvarnel {

// The table button on Windows: RunLaunchFlow (table/LaunchFlow.h) with
// Microsoft Excel through COM automation, the busy pointer meanwhile, and
// the one message in the simple message dialog (no icon, one OK, the
// application title as caption, centred on the screen). The automation
// runtime's start and end are the platform seam's (table/PlatformSpreadsheet.h).
void YieldTableLauncher();

} // namespace kvarnel
