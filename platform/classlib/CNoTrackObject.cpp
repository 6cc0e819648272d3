/*
 * Allocates zero-filled blocks with LocalAlloc, throwing a memory exception on failure, and frees
 * them with LocalFree.
 */
#include "platform/classlib/CNoTrackObject.h"

#include "platform/classlib/CException.h"

void* CNoTrackObject::operator new(std::size_t nSize)
{
    void* p = ::LocalAlloc(LPTR, nSize);
    if (p == nullptr)
        AfxThrowMemoryException();
    return p;
}

void CNoTrackObject::operator delete(void* p)
{
    if (p != nullptr)
        ::LocalFree(p);
}
