#pragma once

// The table button on Windows: RunLaunchFlow (table/LaunchFlow.h) with
// Microsoft Excel through COM automation, the busy pointer meanwhile, and
// the one message in the simple message dialog (no icon, one OK, the
// application title as caption, centred on the screen).
void YieldTableLauncher();

// The main thread's single-threaded apartment, before the window exists,
// and its release at exit only when it was set up. A failure is not
// reported; the table button then says it cannot start the application.
void InitializeYieldTableLauncher();
void FinalizeYieldTableLauncher();
