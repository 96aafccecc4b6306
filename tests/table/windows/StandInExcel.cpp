// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for Microsoft Excel's automation server, registered under
// "Excel.Application": an in-process COM server whose application object
// has the members "WorkBooks" and "visible", and whose workbooks collection
// has "Open". It records every call it receives, with its invocation kind,
// arguments, locale and result slot, and every object's last release; it
// follows each string it received or handed over in an exception record
// until it is freed; and it fails wherever the test tells it to.

#include "StandInControl.h"
#include "StringAllocations.h"

#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

HMODULE gModule = nullptr;
StandInBehaviour gBehaviour = StandInWorking();
std::deque<std::wstring> gEvents;
std::wstring gDescriptions[3];
std::wstring gCreationDirectory;
LONG gLiveObjects = 0;

// The file that KVARNEL_STAND_IN_LOG names, if any: a program that a test
// starts (the window's table button) loads the stand-in in its own process,
// where the test cannot ask it; there every event is also written to that
// file, one UTF-16 line each, for the test to read.
const std::wstring &LogPath()
{
    static const std::wstring path = [] {
        wchar_t buffer[MAX_PATH + 1] = {};
        const DWORD length = GetEnvironmentVariableW(L"KVARNEL_STAND_IN_LOG", buffer, MAX_PATH + 1);
        return length > 0 && length <= MAX_PATH ? std::wstring(buffer, length) : std::wstring();
    }();
    return path;
}

void Record(std::wstring event)
{
    if (!LogPath().empty()) {
        if (FILE *log = _wfopen(LogPath().c_str(), L"ab")) {
            event += L'\n';
            std::fwrite(event.data(), sizeof(wchar_t), event.size(), log);
            std::fclose(log);
            event.pop_back();
        }
    }
    gEvents.push_back(std::move(event));
}

// A string whose freeing is the caller's, and what it is.
struct FollowedString {
    std::wstring what;
    string_allocations::Allocation allocation;
};
std::vector<FollowedString> gFollowed;
// What is wrong with the strings beyond not being freed.
std::vector<std::wstring> gStringFaults;
std::wstring gNotFreed;

void Follow(const std::wstring &what, const void *string)
{
    if (!string)
        return;
    const string_allocations::Allocation allocation = string_allocations::Holding(string);
    if (allocation.serial == 0)
        gStringFaults.push_back(what + L" is no string of the platform's allocation");
    else
        gFollowed.push_back({ what, allocation });
}

// A string for the exception record, freed by the caller.
BSTR HandOver(const wchar_t *what, const wchar_t *text)
{
    const BSTR string = SysAllocString(text);
    Follow(std::wstring(L"the exception record's ") + what, string);
    return string;
}

std::wstring Hex(unsigned long value)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%lX", value);
    return text;
}

std::wstring Describe(const VARIANT &value)
{
    switch (value.vt) {
    case VT_BSTR:
        return L"VT_BSTR[" + std::to_wstring(SysStringLen(value.bstrVal)) + L"] \""
            + std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) + L"\"";
    case VT_BOOL:
        return L"VT_BOOL " + std::to_wstring(value.boolVal);
    default:
        return L"VT " + std::to_wstring(value.vt);
    }
}

std::wstring DescribeCall(const wchar_t *target, const wchar_t *member, REFIID riid, LCID locale,
    WORD kind, const DISPPARAMS *parameters, const VARIANT *result, const EXCEPINFO *exception,
    const UINT *argumentError)
{
    std::wstring event = std::wstring(target) + L" Invoke " + member;
    event += L" kind=" + std::to_wstring(kind);
    event += IsEqualIID(riid, IID_NULL) ? L" IID_NULL" : L" other-iid";
    event += L" lcid=" + Hex(locale);
    event += L" args=(";
    for (UINT i = 0; parameters && i < parameters->cArgs; ++i)
        event += (i ? L", " : L"") + Describe(parameters->rgvarg[i]);
    event += L") named=(";
    for (UINT i = 0; parameters && i < parameters->cNamedArgs; ++i)
        event += (i ? L", " : L"") + std::to_wstring(parameters->rgdispidNamedArgs[i]);
    event += L")";
    event += result ? L" result" : L" no-result";
    event += exception ? L" excepinfo" : L" no-excepinfo";
    event += argumentError ? L" argerr" : L" no-argerr";
    return event;
}

void FillIn(const StandInMember &member, EXCEPINFO &exception)
{
    exception.bstrSource = HandOver(L"source", L"Stand-in Excel");
    if (member.description)
        exception.bstrDescription = HandOver(L"description", member.description);
    exception.bstrHelpFile = HandOver(L"help file", L"C:\\Stand-in\\Excel.chm");
    exception.scode = member.code;
}

// The member whose exception record waits for its deferred fill-in.
const StandInMember *gDeferred = nullptr;

HRESULT STDAPICALLTYPE DeferredFillIn(EXCEPINFO *exception)
{
    Record(L"deferred fill-in");
    if (!gDeferred || !exception)
        return E_UNEXPECTED;
    exception->pfnDeferredFillIn = nullptr;
    FillIn(*gDeferred, *exception);
    gDeferred = nullptr;
    return S_OK;
}

// The answer of a member told to fail: its code, with the exception record
// filled (or left to its deferred fill-in) for DISP_E_EXCEPTION.
HRESULT Answer(const StandInMember &member, EXCEPINFO *exception)
{
    if (member.invoke == DISP_E_EXCEPTION && exception) {
        *exception = EXCEPINFO {};
        if (member.deferred) {
            gDeferred = &member;
            exception->pfnDeferredFillIn = DeferredFillIn;
        } else {
            FillIn(member, *exception);
        }
    }
    return member.invoke;
}

// One member of a dispatch object: its name as the server knows it (letter
// case included) and how it is told to answer.
struct Member {
    const wchar_t *name;
    const StandInMember *behaviour;
};

// One dispatch object with named members, each with its place in the list
// plus 1 as its dispatch id.
class DispatchObject : public IDispatch {
public:
    DispatchObject(const wchar_t *name, std::initializer_list<Member> members)
        : name_(name)
        , members_(members)
    {
        InterlockedIncrement(&gLiveObjects);
    }
    virtual ~DispatchObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *object = static_cast<IDispatch *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        ++addRefs_;
        return static_cast<ULONG>(++references_);
    }
    // The object outlives its last release, so that a release too many is
    // recorded instead of touching freed memory.
    ULONG STDMETHODCALLTYPE Release() override
    {
        ++releases_;
        if (references_ == 0) {
            Record(std::wstring(name_) + L" released once too often");
            return 0;
        }
        const LONG left = --references_;
        if (left == 0) {
            Record(std::wstring(name_) + L" released after AddRef " + std::to_wstring(addRefs_)
                + L", Release " + std::to_wstring(releases_));
            InterlockedDecrement(&gLiveObjects);
        }
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(
        REFIID riid, LPOLESTR *names, UINT count, LCID locale, DISPID *ids) override
    {
        std::wstring event = std::wstring(name_) + L" GetIDsOfNames";
        for (UINT i = 0; i < count; ++i)
            event += std::wstring(L" ") + names[i];
        event += IsEqualIID(riid, IID_NULL) ? L" IID_NULL" : L" other-iid";
        event += L" lcid=" + Hex(locale);
        Record(event);
        if (count != 1)
            return E_INVALIDARG;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (std::wstring(names[0]) != members_[i].name)
                continue;
            if (members_[i].behaviour->lookup != S_OK)
                return members_[i].behaviour->lookup;
            ids[0] = static_cast<DISPID>(i + 1);
            return S_OK;
        }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD kind,
        DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception, UINT *argumentError) override
    {
        if (id < 1 || static_cast<std::size_t>(id) > members_.size()) {
            Record(name_ + std::wstring(L" Invoke unknown id ") + std::to_wstring(id));
            return DISP_E_MEMBERNOTFOUND;
        }
        const Member &member = members_[static_cast<std::size_t>(id - 1)];
        Record(DescribeCall(
            name_, member.name, riid, locale, kind, parameters, result, exception, argumentError));
        for (UINT i = 0; parameters && i < parameters->cArgs; ++i)
            if (parameters->rgvarg[i].vt == VT_BSTR)
                Follow(std::wstring(member.name) + L"'s argument " + std::to_wstring(i + 1),
                    parameters->rgvarg[i].bstrVal);
        return answer(member, result, exception);
    }

protected:
    // How a member answers a call; by default as it is told, with no result.
    virtual HRESULT answer(const Member &member, VARIANT *, EXCEPINFO *exception)
    {
        return Answer(*member.behaviour, exception);
    }

private:
    const wchar_t *name_;
    std::vector<Member> members_;
    LONG references_ = 1;
    LONG addRefs_ = 0;
    LONG releases_ = 0;
};

class Workbooks : public DispatchObject {
public:
    Workbooks()
        : DispatchObject(L"workbooks", { { L"Open", &gBehaviour.open } })
    {
    }
};

class Application : public DispatchObject {
public:
    Application()
        : DispatchObject(L"application",
            { { L"WorkBooks", &gBehaviour.workbooks }, { L"visible", &gBehaviour.visible } })
    {
    }

protected:
    // "WorkBooks" returns the collection (or what it is told to), also with
    // S_FALSE, so that a caller who takes S_FALSE for a failure must still
    // clear the result.
    HRESULT answer(const Member &member, VARIANT *result, EXCEPINFO *exception) override
    {
        if (member.behaviour != &gBehaviour.workbooks)
            return DispatchObject::answer(member, result, exception);
        if (gBehaviour.workbooks.invoke != S_OK && gBehaviour.workbooks.invoke != S_FALSE)
            return Answer(gBehaviour.workbooks, exception);
        if (result) {
            VariantInit(result);
            result->vt = gBehaviour.workbooksType;
            if (gBehaviour.workbooksType == VT_DISPATCH)
                result->pdispVal = new Workbooks;
        }
        return gBehaviour.workbooks.invoke;
    }
};

class ClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory *>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // One factory for the module's lifetime.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID riid, void **object) override
    {
        std::wstring event = L"CreateInstance";
        event += IsEqualIID(riid, IID_IDispatch) ? L" IDispatch"
            : IsEqualIID(riid, IID_IUnknown)     ? L" IUnknown"
                                                 : L" other";
        event += outer ? L" outer" : L" no-outer";
        Record(event);
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        if (gBehaviour.creation != S_OK)
            return gBehaviour.creation;
        // The new object's one reference is the caller's, so that the counts
        // it records are the caller's alone.
        Application *application = new Application;
        if (!IsEqualIID(riid, IID_IDispatch) && !IsEqualIID(riid, IID_IUnknown)) {
            application->Release();
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch *>(application);
        if (!gCreationDirectory.empty())
            SetCurrentDirectoryW(gCreationDirectory.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

ClassFactory gFactory;

std::wstring ModulePath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(gModule, path, MAX_PATH);
    return std::wstring(path, length);
}

LONG SetValue(const std::wstring &key, const wchar_t *name, const std::wstring &value)
{
    HKEY handle = nullptr;
    LONG result = RegCreateKeyExW(
        HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return result;
}

const std::wstring kClassesKey = L"Software\\Classes\\";

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        gModule = instance;
    return TRUE;
}

extern "C" {

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID, REFIID riid, void **object)
{
    Record(L"DllGetClassObject");
    *object = nullptr;
    if (gBehaviour.classObject != S_OK)
        return gBehaviour.classObject;
    return gFactory.QueryInterface(riid, object);
}

HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return gLiveObjects == 0 ? S_OK : S_FALSE;
}

// Registers the stand-in for the machine, as regsvr32 would: the
// programmatic name and the class, with this DLL as its in-process server.
// (Under wine, CLSIDFromProgID finds no registration in the user's own
// classes.)
HRESULT STDAPICALLTYPE DllRegisterServer()
{
    const std::wstring classKey = kClassesKey + L"CLSID\\" + kStandInClassId;
    const LONG results[] = {
        SetValue(kClassesKey + L"Excel.Application\\CLSID", nullptr, kStandInClassId),
        SetValue(classKey, nullptr, L"Stand-in Excel application"),
        SetValue(classKey + L"\\ProgID", nullptr, L"Excel.Application"),
        SetValue(classKey + L"\\InprocServer32", nullptr, ModulePath()),
        SetValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"),
    };
    for (const LONG result : results)
        if (result != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(result);
    return S_OK;
}

HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (kClassesKey + L"Excel.Application").c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (kClassesKey + L"CLSID\\" + kStandInClassId).c_str());
    return S_OK;
}

void StandInReset(const StandInBehaviour *behaviour)
{
    gBehaviour = *behaviour;
    // The texts are the stand-in's own, whatever becomes of the caller's.
    StandInMember *members[] = { &gBehaviour.workbooks, &gBehaviour.open, &gBehaviour.visible };
    for (int i = 0; i < 3; ++i) {
        gDescriptions[i] = members[i]->description ? members[i]->description : L"";
        if (members[i]->description)
            members[i]->description = gDescriptions[i].c_str();
    }
    gCreationDirectory = behaviour->creationDirectory ? behaviour->creationDirectory : L"";
    gBehaviour.creationDirectory = nullptr;
    gEvents.clear();
    gDeferred = nullptr;
    gFollowed.clear();
    gStringFaults.clear();
    if (!string_allocations::Watch())
        gStringFaults.push_back(L"the task allocator cannot be watched");
    if (GetEnvironmentVariableW(L"OANOCACHE", nullptr, 0) == 0)
        gStringFaults.push_back(
            L"strings are cached (OANOCACHE unset): their frees cannot be seen");
}

void StandInRecord(const wchar_t *event)
{
    Record(event);
}

const wchar_t *StandInStringsNotFreed()
{
    gNotFreed.clear();
    for (const std::wstring &fault : gStringFaults)
        gNotFreed += fault + L"\n";
    for (const FollowedString &string : gFollowed)
        if (!string_allocations::Freed(string.allocation))
            gNotFreed += string.what + L" not freed\n";
    return gNotFreed.c_str();
}

int StandInEventCount()
{
    return static_cast<int>(gEvents.size());
}

const wchar_t *StandInEvent(int index)
{
    return gEvents.at(static_cast<std::size_t>(index)).c_str();
}

int StandInLiveObjects()
{
    return static_cast<int>(gLiveObjects);
}

} // extern "C"
