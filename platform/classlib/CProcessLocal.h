#pragma once
#include <windows.h>
#include "platform/classlib/CNoTrackObject.h"

// One object per process, made on first use (under a lock, so two threads
// make it once) and deleted when the holder ends at process exit. A holder
// is a static CProcessLocal<TYPE>; TYPE derives from CNoTrackObject.
class CProcessLocalObject
{
public:
    CProcessLocalObject();
    ~CProcessLocalObject();

    CProcessLocalObject(const CProcessLocalObject&) = delete;
    CProcessLocalObject& operator=(const CProcessLocalObject&) = delete;

    // The object, made by pfnCreateObject the first time; null when it
    // could not be made (a later call tries again).
    CNoTrackObject* GetData(CNoTrackObject* (*pfnCreateObject)());

private:
    CNoTrackObject* volatile m_pObject = nullptr;
    CRITICAL_SECTION m_cs;
};

template <class TYPE>
class CProcessLocal : public CProcessLocalObject
{
public:
    TYPE* GetData() { return static_cast<TYPE*>(CProcessLocalObject::GetData(&CreateObject)); }
    TYPE* operator->() { return GetData(); }
    operator TYPE*() { return GetData(); }

    static CNoTrackObject* CreateObject() { return new TYPE; }
};
