// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/windows/ExcelAutomation.h"

#include "numbers/Failures.h"

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

namespace kvarnel {

namespace {

constexpr wchar_t kProgrammaticName[] = L"Excel.Application";
constexpr wchar_t kWorkbooksMember[] = L"WorkBooks";
constexpr wchar_t kOpenMember[] = L"Open";
constexpr wchar_t kVisibleMember[] = L"visible";

std::u16string FromWide(const std::wstring &text)
{
    return std::u16string(text.begin(), text.end());
}

// Trailing characters of code 32 or below and trailing full stops go, so
// that the error dialog's own full stop follows.
std::wstring Trimmed(std::wstring text)
{
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
        text.pop_back();
    return text;
}

[[noreturn]] void Throw(const std::wstring &message)
{
    throw Exception(FromWide(message));
}

[[noreturn]] void ThrowResult(HRESULT code)
{
    throw Exception(AutomationErrorText(code));
}

// One IDispatch reference, released once.
class DispatchReference {
public:
    explicit DispatchReference(IDispatch *dispatch)
        : dispatch_(dispatch)
    {
    }
    ~DispatchReference() { reset(); }
    DispatchReference(const DispatchReference &) = delete;
    DispatchReference &operator=(const DispatchReference &) = delete;

    IDispatch *get() const { return dispatch_; }
    void reset(IDispatch *dispatch = nullptr)
    {
        if (dispatch_)
            dispatch_->Release();
        dispatch_ = dispatch;
    }

private:
    IDispatch *dispatch_;
};

// A BSTR of the platform's allocation, freed when the call is over.
class BasicString {
public:
    // `text` as it is, UTF-16: no conversion that could lose a character.
    explicit BasicString(const std::wstring &text)
        : string_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
    {
        if (!string_)
            ThrowResult(E_OUTOFMEMORY);
    }
    ~BasicString() { SysFreeString(string_); }
    BasicString(const BasicString &) = delete;
    BasicString &operator=(const BasicString &) = delete;

    BSTR get() const { return string_; }

private:
    BSTR string_;
};

// A call's result slot, cleared whatever happens to the call, so that a
// server that answers with a failure and a result leaves no reference.
class Result {
public:
    Result() { VariantInit(&value_); }
    ~Result() { VariantClear(&value_); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;

    VARIANT *get() { return &value_; }
    // The automation object returned, its reference now the caller's.
    IDispatch *takeDispatch()
    {
        if (value_.vt != VT_DISPATCH || !value_.pdispVal)
            ThrowResult(DISP_E_TYPEMISMATCH);
        IDispatch *dispatch = value_.pdispVal;
        value_.vt = VT_EMPTY;
        return dispatch;
    }

private:
    VARIANT value_;
};

DISPID LookUp(IDispatch *target, const wchar_t *member)
{
    LPOLESTR names[] = { const_cast<LPOLESTR>(member) };
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = target->GetIDsOfNames(IID_NULL, names, 1, GetThreadLocale(), &id);
    if (result == DISP_E_UNKNOWNNAME)
        Throw(std::wstring(L"Method '") + member + L"' not supported by automation object");
    if (FAILED(result))
        ThrowResult(result);
    return id;
}

// The failure that a server-side exception stands for, its record freed.
[[noreturn]] void ThrowServerException(EXCEPINFO &exception)
{
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    const std::wstring description = exception.bstrDescription
        ? Trimmed(std::wstring(exception.bstrDescription, SysStringLen(exception.bstrDescription)))
        : std::wstring();
    // A server that gives no code of its own still raised an exception.
    const HRESULT code = exception.scode != 0 ? exception.scode : DISP_E_EXCEPTION;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (!description.empty())
        Throw(description);
    ThrowResult(code);
}

// Looks `member` up on `target` and invokes it; only a zero result is a
// success.
void Call(
    IDispatch *target, const wchar_t *member, WORD kind, DISPPARAMS &parameters, VARIANT *result)
{
    const DISPID id = LookUp(target, member);
    EXCEPINFO exception {};
    const HRESULT code
        = target->Invoke(id, IID_NULL, 0, kind, &parameters, result, &exception, nullptr);
    if (code == S_OK)
        return;
    if (code == DISP_E_EXCEPTION)
        ThrowServerException(exception);
    ThrowResult(code);
}

class ExcelApplication : public SpreadsheetApplication {
public:
    explicit ExcelApplication(IDispatch *application)
        : application_(application)
    {
    }
    ~ExcelApplication() override
    {
        workbooks_.reset(); // the collection first, then the application
    }
    ExcelApplication(const ExcelApplication &) = delete;
    ExcelApplication &operator=(const ExcelApplication &) = delete;

    void openWorkbook(const PathText &path) override
    {
        Result collection;
        DISPPARAMS none { nullptr, nullptr, 0, 0 };
        Call(application_.get(), kWorkbooksMember, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none,
            collection.get());
        workbooks_.reset(collection.takeDispatch());

        BasicString pathArgument(path);
        VARIANT argument;
        VariantInit(&argument);
        argument.vt = VT_BSTR;
        argument.bstrVal = pathArgument.get();
        DISPPARAMS parameters { &argument, nullptr, 1, 0 };
        Call(workbooks_.get(), kOpenMember, DISPATCH_METHOD, parameters, nullptr);
    }

    void makeVisible() override
    {
        VARIANT visible;
        VariantInit(&visible);
        visible.vt = VT_BOOL;
        visible.boolVal = VARIANT_TRUE;
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters { &visible, &named, 1, 1 };
        Call(application_.get(), kVisibleMember, DISPATCH_PROPERTYPUT, parameters, nullptr);
    }

private:
    DispatchReference application_;
    DispatchReference workbooks_ { nullptr };
};

class ExcelStarter : public SpreadsheetStarter {
public:
    std::unique_ptr<SpreadsheetApplication> start() override
    {
        CLSID classId;
        if (FAILED(CLSIDFromProgID(kProgrammaticName, &classId)))
            return nullptr;
        IDispatch *application = nullptr;
        if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                IID_IDispatch, reinterpret_cast<void **>(&application))))
            return nullptr;
        if (!application)
            return nullptr;
        return std::make_unique<ExcelApplication>(application);
    }
};

} // namespace

std::u16string AutomationErrorText(long code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring message;
    if (length != 0 && buffer)
        message = Trimmed(std::wstring(buffer, length));
    LocalFree(buffer);
    if (message.empty()) {
        wchar_t fallback[32];
        std::swprintf(fallback, 32, L"OLE error %.8lX", static_cast<unsigned long>(code));
        message = fallback;
    }
    return FromWide(message);
}

std::unique_ptr<SpreadsheetStarter> MakeExcelStarter()
{
    return std::make_unique<ExcelStarter>();
}

bool InitializeAutomation()
{
    return SUCCEEDED(CoInitialize(nullptr));
}

void FinalizeAutomation()
{
    CoUninitialize();
}

} // namespace kvarnel
