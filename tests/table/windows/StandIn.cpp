#include "StandIn.h"

#include "numbers/ErrorText.h"
#include "numbers/Failures.h"
#include "table/LaunchFlow.h"
#include "table/windows/ExcelAutomation.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
