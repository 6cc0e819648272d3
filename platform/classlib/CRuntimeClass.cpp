/*
 * Keeps the process-wide chain of class records and uses it to find and create classes by name.
 * CRuntimeClassInit adds records at the head, and FromName walks the chain under the same lock.
 * The CreateObject overloads that take a name and Load both go through FromName, so they know
 * registered classes only.
 */
#include "platform/classlib/CRuntimeClass.h"

#include <cstring>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CObject.h"

namespace {
// Zero-initialised before any constructor runs, so registration order across
// translation units does not matter.
CRuntimeClass* g_pFirstClass = nullptr;
// Initialised statically, so it is usable by registrations that run in constructors at start-up.
SRWLOCK g_classListLock = SRWLOCK_INIT;

// Takes no lock itself; the caller must hold g_classListLock.
BOOL IsListed(const CRuntimeClass* pClass)
{
    for (const CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass) {
        if (p == pClass)
            return TRUE;
    }
    return FALSE;
}
} // namespace

CRuntimeClassInit::CRuntimeClassInit(CRuntimeClass* pNewClass)
{
    // A class may be registered by its own file and again by a table that
    // keeps it linked; linking it twice would loop the chain.
    ::AcquireSRWLockExclusive(&g_classListLock);
    if (!IsListed(pNewClass)) {
        pNewClass->m_pNextClass = g_pFirstClass;
        g_pFirstClass = pNewClass;
    }
    ::ReleaseSRWLockExclusive(&g_classListLock);
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

// A class counts as derived from itself, and a null pBaseClass gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    ::AcquireSRWLockShared(&g_classListLock);
    CRuntimeClass* pFound = nullptr;
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr && pFound == nullptr; p = p->m_pNextClass) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            pFound = p;
    }
    ::ReleaseSRWLockShared(&g_classListLock);
    // The record is used after the lock is released, so a registered record has to outlive its
    // users.
    return pFound;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Class names are plain ASCII identifiers.
    char name[256];
    size_t i = 0;
    for (; lpszClassName[i] != 0; ++i) {
        // Keeps one place for the terminator, so up to 255 characters fit. Longer or non-ASCII
        // names are refused, since a cut or converted name could match the wrong class.
        if (i + 1 >= sizeof(name) || lpszClassName[i] > 0x7F)
            return nullptr;
        name[i] = static_cast<char>(lpszClassName[i]);
    }
    name[i] = 0;
    return FromName(name);
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p != nullptr ? p->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p != nullptr ? p->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    // Load reads the same fields in the same order. The cast to WORD drops the VERSIONABLE_SCHEMA
    // bit: 0x80000003 is stored as 3.
    WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema >> nLen;
    char name[64];
    // At most 63 characters fit beside the terminator.
    if (nLen >= sizeof(name))
        return nullptr;
    ar.EnsureRead(name, nLen);
    name[nLen] = 0;
    // Set before the lookup, so the caller gets the schema even when the class is unknown.
    if (pwSchemaNum != nullptr)
        *pwSchemaNum = wSchema;
    return FromName(name);
}
