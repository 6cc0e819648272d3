/*
 * Gives CObject its runtime class record, answers type questions from it, and replaces the global
 * operator new and delete. Requests of at least CLargeBlockCache::kLargeBytes go to that cache and
 * smaller ones to malloc, and the delete forms must send a block back to where it came from. The
 * throwing forms loop through the new handler, while the nothrow forms try once and return null.
 */
#include "platform/classlib/CObject.h"

#include <cstdlib>
#include <new>

#include "platform/classlib/CException.h"
#include "platform/classlib/CLargeBlockCache.h"

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static const CRuntimeClassInit g_classInitCObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

// Allocation failure in the class library's style: the throwing forms of the
// global operator new raise CMemoryException* instead of std::bad_alloc. They
// live here because this unit is linked whenever the library is used.
namespace {
void* Allocate(std::size_t size)
{
    if (size >= CLargeBlockCache::kLargeBytes)
        return CLargeBlockCache::Allocate(size);
    // Zero bytes become one, because malloc(0) may return null and that would look like a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void Free(void* p)
{
    // No size is known here, so the cache is asked first and a block it does not take goes to
    // free.
    if (!CLargeBlockCache::Release(p))
        std::free(p);
}

void* AllocateOrThrow(std::size_t size)
{
    for (;;) {
        if (void* p = Allocate(size))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            AfxThrowMemoryException();
        // The handler may have freed some memory, so the request is tried again.
        handler();
    }
}
} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    Free(p);
}

void operator delete[](void* p) noexcept
{
    Free(p);
}

void operator delete(void* p, std::size_t size) noexcept
{
    // The size repeats the choice made in Allocate, so a small block skips the cache lookup.
    if (size < CLargeBlockCache::kLargeBytes)
        std::free(p);
    else
        Free(p);
}

void operator delete[](void* p, std::size_t size) noexcept
{
    if (size < CLargeBlockCache::kLargeBytes)
        std::free(p);
    else
        Free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
