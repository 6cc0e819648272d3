#pragma once
#include <windows.h>
#include <unordered_map>

class CObject;

// Maps Win32 handles to the wrapper objects of the class library. Permanent
// wrappers are the program's own objects; temporary ones are made on demand by
// FromHandle and deleted at idle time by AfxDeleteTempMaps. One map per kind
// of handle and per thread, like the handles' own thread affinity.
class CHandleMap
{
public:
    // pfnNew makes a wrapper holding the handle; pfnDetach clears the handle
    // in a wrapper so that deleting it leaves the handle alone.
    using NewFn = CObject* (*)(HANDLE h);
    using DetachFn = void (*)(CObject* pObject);

    CHandleMap(NewFn pfnNew, DetachFn pfnDetach) : m_pfnNew(pfnNew), m_pfnDetach(pfnDetach) {}
    ~CHandleMap();
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    CObject* FromHandle(HANDLE h);
    CObject* LookupPermanent(HANDLE h) const;
    CObject* LookupTemporary(HANDLE h) const;
    void SetPermanent(HANDLE h, CObject* pObject);
    void RemoveHandle(HANDLE h);
    void DeleteTemp();
    size_t GetTemporaryCount() const { return m_temporary.size(); }

private:
    NewFn m_pfnNew;
    DetachFn m_pfnDetach;
    std::unordered_map<HANDLE, CObject*> m_permanent;
    std::unordered_map<HANDLE, CObject*> m_temporary;
};

// Frees the temporary wrappers of every handle map of this thread.
void AfxDeleteTempMaps();
