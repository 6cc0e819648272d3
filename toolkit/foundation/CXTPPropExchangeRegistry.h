#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPPropExchange.h"

// The settings exchange over a registry key: every section is a key, every
// value a registry value. Integers, booleans and bytes are REG_DWORD (16-bit
// and 8-bit values zero-extended); floats and doubles REG_BINARY of their
// size; text REG_SZ as it is; rectangles and points REG_SZ "%i, %i, %i, %i"
// and "%i, %i"; binary blocks REG_BINARY. Currency, dates, variants and
// BSTRs have no registry form.
//
// The section key is created or opened on first use, for reading when
// loading and for writing when storing, and closed at destruction. Without
// a parent key the application's key (HKCU\Software\<company>\<profile>) is
// the parent, opened here and closed at destruction; sub-sections use their
// parent's section key, so a parent must outlive its sub-sections.
class CXTPPropExchangeRegistry : public CXTPPropExchange
{
    DECLARE_DYNAMIC(CXTPPropExchangeRegistry)
public:
    CXTPPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSubKey);
    ~CXTPPropExchangeRegistry() override;

    BOOL ExchangeValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    BOOL ExchangeBinary(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes) override;
    CXTPPropExchange* CreateSection(LPCTSTR pszSection) override;
    void ClearSection() override;
    BOOL SupportsBinaryValues() const override;
    BOOL PrepareStorage() override;

    HKEY GetSectionKey() const { return m_hSectionKey; }

protected:
    // bUseAppKey: a null parent key stands for the application's key.
    CXTPPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSubKey, BOOL bUseAppKey);

    BOOL LoadValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault);
    BOOL StoreValue(LPCTSTR pszPropName, VARTYPE vtProp, const void* pvProp);
    // The REG_SZ text of a value; FALSE when it cannot be read.
    BOOL QueryText(LPCTSTR pszPropName, CString& strText) const;

    HKEY m_hSectionKey = nullptr;
    HKEY m_hParentKey = nullptr;
    CString m_strSubKey;
    BOOL m_bOwnParent = FALSE;
};
