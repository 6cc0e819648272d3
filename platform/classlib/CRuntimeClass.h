#pragma once
#include <windows.h>

class CObject;
class CArchive;

// Schema flag: a class with it accepts older schemas and lets Serialize read
// the stored number through CArchive::GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000)

// One record per class: name, size, schema and factory. Serialisable classes
// are kept in a process-wide chain so that archives can find them by name.
struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)(); // null: not dynamically creatable
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // chain of registered classes

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCWSTR lpszClassName);

    // Archive form of a class: WORD schema, WORD name length, 8-bit name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// A static instance of this links one class into the chain at start-up.
struct CRuntimeClassInit
{
    explicit CRuntimeClassInit(CRuntimeClass* pNewClass);
};
