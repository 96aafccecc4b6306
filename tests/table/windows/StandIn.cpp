// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandIn.h"

#include "numbers/ErrorText.h"
#include "numbers/Failures.h"
#include "table/CurrentDirectory.h"
#include "table/LaunchFlow.h"
#include "table/windows/ExcelAutomation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

using namespace kvarnel;

namespace {

template <typename Function> Function Resolve(HMODULE module, const char *name)
{
    const FARPROC address = GetProcAddress(module, name);
    if (!address)
        throw std::runtime_error(std::string("StandInExcel.dll has no ") + name);
    return reinterpret_cast<Function>(reinterpret_cast<void *>(address));
}

} // namespace

std::wstring StandIn::dllPath()
{
    wchar_t program[MAX_PATH];
    std::wstring path(program, GetModuleFileNameW(nullptr, program, MAX_PATH));
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"StandInExcel.dll";
}

StandIn::StandIn(bool registered)
{
    module_ = LoadLibraryW(dllPath().c_str());
    if (!module_)
        throw std::runtime_error("StandInExcel.dll cannot be loaded");
    reset_ = Resolve<StandInResetFunction>(module_, "StandInReset");
    eventCount_ = Resolve<StandInEventCountFunction>(module_, "StandInEventCount");
    event_ = Resolve<StandInEventFunction>(module_, "StandInEvent");
    liveObjects_ = Resolve<StandInLiveObjectsFunction>(module_, "StandInLiveObjects");
    stringsNotFreed_ = Resolve<StandInStringsNotFreedFunction>(module_, "StandInStringsNotFreed");
    creationWatch_
        = std::make_unique<CreationWatch>(Resolve<StandInRecordFunction>(module_, "StandInRecord"));
    if (registered) {
        using Register = HRESULT(STDAPICALLTYPE *)();
        if (FAILED(Resolve<Register>(module_, "DllRegisterServer")()))
            throw std::runtime_error("StandInExcel.dll cannot be registered");
    }
}

StandIn::~StandIn()
{
    creationWatch_.reset();
    FreeLibrary(module_);
}

StandIn::Press StandIn::press(const StandInBehaviour &behaviour)
{
    reset_(&behaviour);
    return pressAgain();
}

StandIn::Press StandIn::pressAgain()
{
    Press press;
    LaunchFeedback feedback;
    feedback.showMessage = [&press](const std::u16string &text) { press.messages.push_back(text); };
    try {
        const std::unique_ptr<SpreadsheetStarter> starter = MakeExcelStarter();
        RunLaunchFlow(*starter, CurrentDirectory, feedback);
    } catch (const kvarnel::Exception &failure) {
        press.error = kvarnel::ErrorDialogText(failure.message());
    }
    for (const std::wstring &event : events())
        EXPECT_EQ(event.find(L"too often"), std::wstring::npos) << "a reference released twice";
    EXPECT_EQ(std::wstring(stringsNotFreed_()), L"");
    return press;
}

std::vector<std::wstring> StandIn::events() const
{
    std::vector<std::wstring> events;
    for (int i = 0; i < eventCount_(); ++i)
        events.emplace_back(event_(i));
    return events;
}

std::vector<std::wstring> StandIn::calls() const
{
    std::vector<std::wstring> calls;
    for (const std::wstring &event : events())
        if (event != L"DllGetClassObject")
            calls.push_back(event);
    return calls;
}

std::wstring StandIn::openCall() const
{
    for (const std::wstring &call : calls())
        if (call.rfind(L"workbooks Invoke Open ", 0) == 0)
            return call;
    return L"";
}

std::wstring ExpectedWorkbookPath()
{
    wchar_t directory[MAX_PATH + 1];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, directory);
    return std::wstring(directory, length) + L"\\tv_z.xls";
}

std::wstring ExpectedCreationRequest()
{
    return std::wstring(L"CoCreateInstance ") + kStandInClassId + L" no-outer context=5 IDispatch";
}

std::wstring ExpectedOpenCall(const std::wstring &path)
{
    return L"workbooks Invoke Open kind=1 IID_NULL lcid=0 args=(VT_BSTR["
        + std::to_wstring(path.size()) + L"] \"" + path
        + L"\") named=() no-result excepinfo no-argerr";
}

namespace {

std::wstring ThreadLocale()
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%lX", static_cast<unsigned long>(GetThreadLocale()));
    return text;
}

} // namespace

std::wstring Lookup(const wchar_t *target, const wchar_t *member)
{
    return std::wstring(target) + L" GetIDsOfNames " + member + L" IID_NULL lcid=" + ThreadLocale();
}
const std::wstring kCreate = L"CreateInstance IDispatch no-outer";
const std::wstring kWorkbooks = L"application Invoke WorkBooks kind=3 IID_NULL lcid=0 args=() "
                                L"named=() result excepinfo no-argerr";
const std::wstring kVisible = L"application Invoke visible kind=4 IID_NULL lcid=0 "
                              L"args=(VT_BOOL -1) named=(-3) no-result excepinfo no-argerr";

std::vector<std::wstring> FullPress(const std::wstring &path)
{
    return { kCreate, Lookup(L"application", L"WorkBooks"), kWorkbooks,
        Lookup(L"workbooks", L"Open"), ExpectedOpenCall(path), Lookup(L"application", L"visible"),
        kVisible,
        // One reference to each, released once: the collection, then the
        // application.
        L"workbooks released after AddRef 0, Release 1",
        L"application released after AddRef 0, Release 1" };
}
