// SPDX-License-Identifier: GPL-3.0-or-later
#include "CreationWatch.h"

#include <ole2.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using CreateInstanceFunction
    = HRESULT(STDAPICALLTYPE *)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID *);

StandInRecordFunction gRecord = nullptr;
CreateInstanceFunction gCreateInstance = nullptr;

// The slot of this program's import table through which it calls
// `function` of `library`, found by name.
void **ImportSlot(const char *library, const char *function)
{
    const auto base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
    const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto headers = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports
        = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto descriptor
         = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        if (lstrcmpiA(reinterpret_cast<const char *>(base + descriptor->Name), library) != 0)
            continue;
        auto name = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->OriginalFirstThunk);
        auto slot = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto byName
                = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), function) == 0)
                return reinterpret_cast<void **>(&slot->u1.Function);
        }
    }
    throw std::runtime_error(std::string("the program does not import ") + function);
}

void Replace(void **slot, void *function)
{
    DWORD previous = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
    *slot = function;
    VirtualProtect(slot, sizeof *slot, previous, &previous);
}

std::wstring Text(REFGUID id)
{
    wchar_t text[40];
    return std::wstring(text, static_cast<std::size_t>(StringFromGUID2(id, text, 40) - 1));
}

HRESULT STDAPICALLTYPE WatchedCreateInstance(
    REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID interfaceId, LPVOID *object)
{
    std::wstring event = L"CoCreateInstance " + Text(classId);
    event += outer ? L" outer" : L" no-outer";
    event += L" context=" + std::to_wstring(context);
    event += IsEqualIID(interfaceId, IID_IDispatch) ? L" IDispatch" : L" " + Text(interfaceId);
    gRecord(event.c_str());
    return gCreateInstance(classId, outer, context, interfaceId, object);
}

void **CreateInstanceSlot()
{
    return ImportSlot("ole32.dll", "CoCreateInstance");
}

} // namespace

CreationWatch::CreationWatch(StandInRecordFunction record)
{
    gRecord = record;
    void **slot = CreateInstanceSlot();
    gCreateInstance = reinterpret_cast<CreateInstanceFunction>(*slot);
    Replace(slot, reinterpret_cast<void *>(WatchedCreateInstance));
}

CreationWatch::~CreationWatch()
{
    Replace(CreateInstanceSlot(), reinterpret_cast<void *>(gCreateInstance));
}
