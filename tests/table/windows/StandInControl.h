// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a test drives the stand-in automation server (StandInExcel.dll) and
// reads what was asked of it. The test loads the same DLL that COM loads
// for "Excel.Application", so both see one recording.

#include <windows.h>

extern "C" {

// {655F0A55-DE1F-4B79-8CD9-268F2C2ABCE2}, the stand-in's class id.
inline constexpr wchar_t kStandInClassId[] = L"{655F0A55-DE1F-4B79-8CD9-268F2C2ABCE2}";

// How one member answers: its name lookup, then its call. A call answered
// with DISP_E_EXCEPTION fills the exception record with a source, a help
// file, `description` (none when null) and `code`; `deferred`: the record
// holds only its deferred fill-in, which fills in all of that.
struct StandInMember {
    HRESULT lookup;
    HRESULT invoke;
    const wchar_t *description;
    SCODE code;
    bool deferred;
};

struct StandInBehaviour {
    HRESULT classObject; // DllGetClassObject
    HRESULT creation; // IClassFactory::CreateInstance
    StandInMember workbooks; // "WorkBooks" on the application
    StandInMember open; // "Open" on the workbooks collection
    StandInMember visible; // "visible" on the application
    VARTYPE workbooksType; // what "WorkBooks" returns: VT_DISPATCH normally
    // Where a successful creation moves the process's current directory;
    // null: nowhere.
    const wchar_t *creationDirectory;
};

// Every member answers and works.
inline StandInBehaviour StandInWorking()
{
    const StandInMember works { S_OK, S_OK, nullptr, 0, false };
    return { S_OK, S_OK, works, works, works, VT_DISPATCH, nullptr };
}

using StandInResetFunction = void (*)(const StandInBehaviour *);
using StandInEventCountFunction = int (*)();
using StandInEventFunction = const wchar_t *(*)(int);
using StandInLiveObjectsFunction = int (*)();
// Adds an event of the test's own (what it saw of a call to COM) to the
// recording.
using StandInRecordFunction = void (*)(const wchar_t *);
// The strings of the platform's allocation that the stand-in received as
// arguments or put into an exception record and that are not freed yet,
// one a line ("" when all are); also says so where frees cannot be seen.
using StandInStringsNotFreedFunction = const wchar_t *(*)();

} // extern "C"
