#pragma once
#include <windows.h>
#include "platform/classlib/CArchive.h"
#include "toolkit/foundation/CXTPPropExchange.h"

// The settings exchange over a binary stream of the class library. Names
// and defaults play no part: values follow each other in the order the
// exchange routine visits them, always written and always read.
//
// Layout of the values (little-endian): 16-bit and 32-bit integers,
// booleans (4 bytes), bytes, floats and doubles as they are in memory;
// currency as two 32-bit halves, low first; dates and variants in the class
// library's forms; text in the class library's string form; a rectangle as
// left, top, right, bottom; a point as x, y. Binary blocks and compact counts
// use the class library's count form. A tagged schema is the marker
// 0x0FF0ADBF and the schema as 32-bit integers; data older than the marker
// has neither and reads as schema 17. Class references and objects use the
// class library's class tags and object map, so later object pointers in the
// same stream can refer to an exchanged object.
//
// Sections are further exchanges over the same archive; the archive's own
// exceptions (end of file, bad class, wrong direction) reach the caller.
class CXTPPropExchangeArchive : public CXTPPropExchange
{
    DECLARE_DYNAMIC(CXTPPropExchangeArchive)
public:
    static constexpr DWORD kSchemaMarker = 0x0FF0ADBF;
    static constexpr UINT kUnmarkedSchema = 17;

    explicit CXTPPropExchangeArchive(CArchive& ar);

    BOOL ExchangeValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    BOOL ExchangeBinary(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes) override;
    BOOL ExchangeClassRef(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass) override;
    BOOL ExchangeObject(CObject*& pObject, CRuntimeClass* pExpectedClass) override;
    CArchive* OpenBinaryArchive(LPCTSTR pszPropName) override;
    void CloseBinaryArchive(LPCTSTR pszPropName, CArchive* pArchive) override;
    CXTPPropExchange* CreateSection(LPCTSTR pszSection) override;
    void StoreCount(DWORD nCount) override;
    DWORD LoadCount() override;
    BOOL StoreBytes(LPCTSTR pszPropName, const void* pData, DWORD nBytes) override;
    DWORD LoadBytes(LPCTSTR pszPropName, void* pData, DWORD nBytes) override;
    BOOL CanOmitDefaults() const override;
    BOOL SupportsBinaryValues() const override;
    BOOL ExchangeSchemaTagged() override;

    CArchive& GetArchive() const { return *m_pArchive; }

protected:
    CArchive* m_pArchive; // not owned
};
