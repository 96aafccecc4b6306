// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test side of the stand-in automation server: loads StandInExcel.dll
// from beside the test program, registers it as "Excel.Application" in the
// wine prefix (as regsvr32 would), watches this program's creation
// requests, and runs one press of the table button against it.

#include "CreationWatch.h"
#include "StandInControl.h"

#include <memory>
#include <string>
#include <vector>

class StandIn {
public:
    // Loads the DLL; `registered`: also registers it under the name.
    explicit StandIn(bool registered = true);
    ~StandIn();
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // What one press ended with: the one message, if any, and the text of
    // the error as the standard error dialog shows it, if any.
    struct Press {
        std::vector<std::u16string> messages;
        std::u16string error;
    };
    // Tells the server how to answer, forgets what it recorded, and presses
    // the table button once, in the process's current directory; a
    // reference released once too often, or a string received or handed
    // over that is not freed by the end of the press, fails the test.
    Press press(const StandInBehaviour &behaviour);
    // Presses again without forgetting.
    Press pressAgain();

    // What the server received, in order, without DllGetClassObject (which
    // COM may call once or every time), with the program's creation
    // requests among them.
    std::vector<std::wstring> calls() const;
    // Everything, DllGetClassObject included.
    std::vector<std::wstring> events() const;
    int liveObjects() const { return liveObjects_(); }
    // What the server recorded of the "Open" call, "" where none was made.
    std::wstring openCall() const;

    static std::wstring dllPath();

private:
    HMODULE module_ = nullptr;
    StandInResetFunction reset_ = nullptr;
    StandInEventCountFunction eventCount_ = nullptr;
    StandInEventFunction event_ = nullptr;
    StandInLiveObjectsFunction liveObjects_ = nullptr;
    StandInStringsNotFreedFunction stringsNotFreed_ = nullptr;
    std::unique_ptr<CreationWatch> creationWatch_;
};

// The path the launcher builds for the current directory, as UTF-16.
std::wstring ExpectedWorkbookPath();

// The creation request that the launcher must make: the stand-in's class, no
// outer object, an in-process or a local server (context 5), IDispatch.
std::wstring ExpectedCreationRequest();

// What the stand-in records for the "Open" call that the launcher must make
// with `path`: kind 1, IID_NULL, locale 0, the path as a BSTR of its own
// length, no named argument, no result slot, an exception record and no
// argument-error index.
std::wstring ExpectedOpenCall(const std::wstring &path);

// What the stand-in records for each step of a press, as the launcher must
// ask it: every lookup with one name, IID_NULL and the thread's locale;
// every call with IID_NULL, locale 0, an exception record, no argument
// error index, and a result slot only for "WorkBooks".
std::wstring Lookup(const wchar_t *target, const wchar_t *member);
extern const std::wstring kCreate;
extern const std::wstring kWorkbooks;
extern const std::wstring kVisible;
// A whole press that opens `path`, each reference released once.
std::vector<std::wstring> FullPress(const std::wstring &path);
