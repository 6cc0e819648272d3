#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPPropExchange.h"

// The settings exchange over a section of an INI file, through the private
// profile functions. Every value is one key holding the value's text form;
// a sub-section is the INI section named by this section's name, a
// backslash and its own name, in the same file. Values of 255 characters or
// more are read through a second buffer of 16,000 characters (longer ones
// are cut at 15,999); an empty value reads as missing. A storing exchange
// keeps the file in UTF-16 (CProfileFile), so any text survives.
//
// Until a file is assigned, the exchange works on a new temporary file
// ("dav" prefix in the temporary folder), which the root exchange deletes
// when it is destroyed.
class CXTPPropExchangeIniFile : public CXTPPropExchange
{
    DECLARE_DYNAMIC(CXTPPropExchangeIniFile)
public:
    CXTPPropExchangeIniFile(BOOL bLoading, LPCTSTR lpszParentSection, LPCTSTR lpszSection);
    ~CXTPPropExchangeIniFile() override;

    // Works on this file from now on; it is not deleted at the end.
    void AssignFile(LPCTSTR lpszFileName);

    BOOL ExchangeValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    CXTPPropExchange* CreateSection(LPCTSTR pszSection) override;
    void ClearSection() override;
    BOOL PrepareStorage() override;

    const CString& GetSectionPath() const { return m_strSectionName; }
    const CString& GetFilePath() const { return m_strFileName; }

protected:
    CString m_strSectionName;
    CString m_strFileName;
    BOOL m_bTempFile = TRUE;
    BOOL m_bUnicodeFile = FALSE;
};
