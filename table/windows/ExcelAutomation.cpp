// Microsoft Excel as the spreadsheet application, through COM automation:
// "Excel.Application" is created, its "WorkBooks" collection asked to
// "Open" the workbook, and the application made "visible", each member
// looked up afresh before its call.

#include "numbers/Failures.h"
#include "table/PlatformSpreadsheet.h"
#include "table/YieldTableLauncher.h"

#include <QString>

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

namespace {

bool gComInitialized = false;

// Trailing characters of code 32 or below and trailing full stops go, so
// that the error dialog's own full stop follows.
std::wstring Trimmed(std::wstring text)
{
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
        text.pop_back();
    return text;
}

std::wstring SystemMessage(HRESULT code)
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
        std::swprintf(fallback, 32, L"OLE error %.8X", static_cast<unsigned>(code));
        message = fallback;
    }
    return message;
}

[[noreturn]] void Throw(const std::wstring &message)
{
    throw kvarnel::Exception(std::u16string(message.begin(), message.end()));
}

[[noreturn]] void ThrowResult(HRESULT code)
{
    Throw(SystemMessage(code));
}

// One IDispatch reference, released once.
class DispatchReference {
public:
    explicit DispatchReference(IDispatch *dispatch = nullptr)
        : dispatch_(dispatch)
    {
    }
    ~DispatchReference()
    {
        if (dispatch_)
            dispatch_->Release();
    }
    DispatchReference(const DispatchReference &) = delete;
    DispatchReference &operator=(const DispatchReference &) = delete;
    IDispatch *get() const { return dispatch_; }
    IDispatch **out() { return &dispatch_; }

private:
    IDispatch *dispatch_;
};

DISPID LookUp(IDispatch *target, const wchar_t *member)
{
    LPOLESTR names[] = { const_cast<LPOLESTR>(member) };
    DISPID id = 0;
    const HRESULT result = target->GetIDsOfNames(IID_NULL, names, 1, GetThreadLocale(), &id);
    if (result == DISP_E_UNKNOWNNAME)
        Throw(std::wstring(L"Method '") + member + L"' not supported by automation object");
    if (FAILED(result))
        ThrowResult(result);
    return id;
}

void Call(
    IDispatch *target, const wchar_t *member, WORD kind, DISPPARAMS *parameters, VARIANT *result)
{
    const DISPID id = LookUp(target, member);
    EXCEPINFO exception {};
    const HRESULT code
        = target->Invoke(id, IID_NULL, 0, kind, parameters, result, &exception, nullptr);
    if (code == S_OK)
        return;
    if (code == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn)
            exception.pfnDeferredFillIn(&exception);
        std::wstring description = exception.bstrDescription
            ? Trimmed(
                std::wstring(exception.bstrDescription, SysStringLen(exception.bstrDescription)))
            : std::wstring();
        const HRESULT serverCode = exception.scode != 0 ? exception.scode : exception.wCode;
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        if (!description.empty())
            Throw(description);
        ThrowResult(serverCode);
    }
    ThrowResult(code);
}

class ExcelApplication : public SpreadsheetApplication {
public:
    explicit ExcelApplication(IDispatch *application)
        : application_(application)
    {
    }

    void openWorkbook(const QString &path) override
    {
        VARIANT collection;
        VariantInit(&collection);
        DISPPARAMS none { nullptr, nullptr, 0, 0 };
        Call(application_.get(), L"WorkBooks", DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none,
            &collection);
        if (collection.vt != VT_DISPATCH || !collection.pdispVal) {
            VariantClear(&collection);
            ThrowResult(DISP_E_TYPEMISMATCH);
        }
        workbooks_
            = std::make_unique<DispatchReference>(collection.pdispVal); // takes the reference

        const std::wstring wide = path.toStdWString();
        VARIANT argument;
        VariantInit(&argument);
        argument.vt = VT_BSTR;
        argument.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        DISPPARAMS parameters { &argument, nullptr, 1, 0 };
        try {
            Call(workbooks_->get(), L"Open", DISPATCH_METHOD, &parameters, nullptr);
        } catch (...) {
            SysFreeString(argument.bstrVal);
            throw;
        }
        SysFreeString(argument.bstrVal);
    }

    void makeVisible() override
    {
        VARIANT visible;
        VariantInit(&visible);
        visible.vt = VT_BOOL;
        visible.boolVal = VARIANT_TRUE;
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters { &visible, &named, 1, 1 };
        Call(application_.get(), L"visible", DISPATCH_PROPERTYPUT, &parameters, nullptr);
    }

    ~ExcelApplication() override
    {
        workbooks_.reset(); // the collection first, then the application
    }

private:
    DispatchReference application_;
    std::unique_ptr<DispatchReference> workbooks_;
};

class ExcelStarter : public SpreadsheetStarter {
public:
    std::unique_ptr<SpreadsheetApplication> start() override
    {
        CLSID classId;
        if (FAILED(CLSIDFromProgID(L"Excel.Application", &classId)))
            return nullptr;
        IDispatch *application = nullptr;
        if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                IID_IDispatch, reinterpret_cast<void **>(&application)))
            || !application)
            return nullptr;
        return std::make_unique<ExcelApplication>(application);
    }
};

} // namespace

std::unique_ptr<SpreadsheetStarter> MakePlatformSpreadsheetStarter()
{
    return std::make_unique<ExcelStarter>();
}

void InitializeYieldTableLauncher()
{
    gComInitialized = SUCCEEDED(CoInitialize(nullptr));
}

void FinalizeYieldTableLauncher()
{
    if (gComInitialized)
        CoUninitialize();
    gComInitialized = false;
}
