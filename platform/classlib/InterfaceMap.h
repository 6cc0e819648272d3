#pragma once
#include <windows.h>
#include <unknwn.h>

// Interface maps: a command target that answers COM interfaces lists them in
// a static table per class. An entry names the interface id and a function
// that finds the nested object implementing it; each table chains to the
// base class's table, so a class answers its bases' interfaces too.

class CCmdTarget;

struct AFX_INTERFACEMAP_ENTRY
{
    const IID* piid; // null ends the table
    LPUNKNOWN (*pfnGetInterface)(CCmdTarget* pTarget);
};

struct AFX_INTERFACEMAP
{
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)(); // null at the root
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

#define DECLARE_INTERFACE_MAP()                           \
public:                                                   \
    static const AFX_INTERFACEMAP* GetThisInterfaceMap(); \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;

#define BEGIN_INTERFACE_MAP(theClass, theBase)                \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const \
    {                                                         \
        return GetThisInterfaceMap();                         \
    }                                                         \
    const AFX_INTERFACEMAP* theClass::GetThisInterfaceMap()   \
    {                                                         \
        typedef theBase TheBaseClass;                         \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {
// localClass names the nested object's member m_x<localClass>.
#define INTERFACE_PART(theClass, iid, localClass) \
    {&(iid), [](CCmdTarget* pTarget) -> LPUNKNOWN { return &static_cast<theClass*>(pTarget)->m_x##localClass; }},

#define END_INTERFACE_MAP()                                                                                   \
    {                                                                                                         \
        nullptr, nullptr                                                                                      \
    }                                                                                                         \
    }                                                                                                         \
    ;                                                                                                         \
    static const AFX_INTERFACEMAP interfaceMap = {&TheBaseClass::GetThisInterfaceMap, &_interfaceEntries[0]}; \
    return &interfaceMap;                                                                                     \
    }
