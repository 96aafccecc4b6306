// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Microsoft Excel as the spreadsheet application, through COM automation,
// without Qt:
//   CLSIDFromProgID("Excel.Application"), CoCreateInstance(IDispatch);
//   application."WorkBooks" (method and property get)  -> the collection;
//   collection."Open"(path as VT_BSTR)                 (method, no result;
//                                                        the UTF-16 path as
//                                                        it is, unconverted);
//   application."visible" = VT_BOOL VARIANT_TRUE       (property put, named
//                                                        DISPID_PROPERTYPUT);
// each member looked up afresh before its call; the collection released,
// then the application. The calling thread must have initialised COM
// (InitializeAutomation) as a single-threaded apartment.

#include "table/SpreadsheetApplication.h"

#include <memory>
#include <string>

namespace kvarnel {

// Creates the application object for each start(); null when the
// programmatic name is not registered or the creation fails.
std::unique_ptr<SpreadsheetStarter> MakeExcelStarter();

// CoInitialize(nullptr) for the calling thread; true when it succeeded, and
// then FinalizeAutomation() must follow at the end.
bool InitializeAutomation();
void FinalizeAutomation();

// The error text of a failing COM result: the system's message for `code`
// without its trailing spaces, line ends and full stops, or
// "OLE error XXXXXXXX" (eight upper-case hexadecimal digits) where the
// system has none.
std::u16string AutomationErrorText(long code);

} // namespace kvarnel
