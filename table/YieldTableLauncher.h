#pragma once

// Opens the yield-and-cost workbook tv_z.xls of the current directory in
// the spreadsheet application: start it, open the workbook, show it. When
// the application cannot be started, says so once and does nothing more;
// any later failure is thrown as an Exception for the standard error dialog.
void YieldTableLauncher();

// Start-up and shutdown of what the launcher needs of the platform.
void InitializeYieldTableLauncher();
void FinalizeYieldTableLauncher();
