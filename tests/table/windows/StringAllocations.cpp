// SPDX-License-Identifier: GPL-3.0-or-later
#include "StringAllocations.h"

#include <windows.h>

#include <objidl.h>

#include <iterator>
#include <map>
#include <mutex>

namespace string_allocations {
namespace {

struct Block {
    std::size_t size;
    std::uint64_t serial;
};

// Passes every request through unchanged and keeps the live blocks.
class AllocatorSpy : public IMallocSpy {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMallocSpy)) {
            *object = static_cast<IMallocSpy *>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // One spy for the process's lifetime.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override
    {
        requested_ = size;
        return size;
    }
    void *STDMETHODCALLTYPE PostAlloc(void *block) override
    {
        add(block, requested_);
        return block;
    }
    void *STDMETHODCALLTYPE PreFree(void *block, BOOL) override
    {
        remove(block);
        return block;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override { }
    SIZE_T STDMETHODCALLTYPE PreRealloc(void *block, SIZE_T size, void **newRequest, BOOL) override
    {
        *newRequest = block;
        reallocated_ = block;
        requested_ = size;
        return size;
    }
    void *STDMETHODCALLTYPE PostRealloc(void *block, BOOL) override
    {
        // A failed reallocation leaves the old block as it was.
        if (block || requested_ == 0) {
            remove(reallocated_);
            add(block, requested_);
        }
        return block;
    }
    void *STDMETHODCALLTYPE PreGetSize(void *block, BOOL) override { return block; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void *STDMETHODCALLTYPE PreDidAlloc(void *block, BOOL) override { return block; }
    int STDMETHODCALLTYPE PostDidAlloc(void *, BOOL, int allocated) override { return allocated; }
    void STDMETHODCALLTYPE PreHeapMinimize() override { }
    void STDMETHODCALLTYPE PostHeapMinimize() override { }

    Allocation holding(const void *address)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto byte = static_cast<const char *>(address);
        auto after = blocks_.upper_bound(byte);
        if (after == blocks_.begin())
            return {};
        const auto block = std::prev(after);
        if (byte >= block->first + block->second.size)
            return {};
        return { block->first, block->second.serial };
    }
    bool freed(const Allocation &allocation)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto block = blocks_.find(static_cast<const char *>(allocation.start));
        return block == blocks_.end() || block->second.serial != allocation.serial;
    }

private:
    void add(const void *block, std::size_t size)
    {
        if (!block)
            return;
        const std::lock_guard<std::mutex> lock(mutex_);
        blocks_[static_cast<const char *>(block)] = { size, ++serial_ };
    }
    void remove(const void *block)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        blocks_.erase(static_cast<const char *>(block));
    }

    // The allocator calls a spy's Pre and Post of one request under its own
    // lock, so one request's size is in flight at a time.
    SIZE_T requested_ = 0;
    void *reallocated_ = nullptr;
    std::mutex mutex_;
    std::map<const char *, Block> blocks_;
    std::uint64_t serial_ = 0;
};

AllocatorSpy gSpy;
bool gWatching = false;

} // namespace

bool Watch()
{
    if (gWatching)
        return true;
    if (FAILED(CoRegisterMallocSpy(&gSpy)))
        return false;
    // The allocator calls the spy until the process ends, so its code must
    // not be unloaded.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
        reinterpret_cast<LPCWSTR>(&gSpy), &self);
    gWatching = true;
    return true;
}

Allocation Holding(const void *address)
{
    return gSpy.holding(address);
}

bool Freed(const Allocation &allocation)
{
    return gSpy.freed(allocation);
}

} // namespace string_allocations
