/*
 * Keeps each value as text under one key of a private profile file, flattening nested sections
 * into names such as Layout\Bars. Exchanging a value or making a section first calls
 * PrepareStorage, which supplies a temporary file if none was assigned. Sections copy the file
 * name when they are made, so AssignFile has to be called on the root before that. The root must
 * also outlive its sections when the file is temporary.
 */
#include "toolkit/foundation/CXTPPropExchangeIniFile.h"

#include <vector>

#include "platform/classlib/CProfileFile.h"

IMPLEMENT_DYNAMIC(CXTPPropExchangeIniFile, CXTPPropExchange)

namespace {

constexpr DWORD kShortValue = 256;
constexpr DWORD kLongValue = 16000;
constexpr DWORD kSectionNames = 8000;
constexpr DWORD kMaxSectionNames = 0x4000000; // a bound for a runaway file

} // namespace

CXTPPropExchangeIniFile::CXTPPropExchangeIniFile(BOOL bLoading, LPCTSTR lpszParentSection, LPCTSTR lpszSection)
{
    m_bLoading = bLoading;
    if (lpszParentSection != nullptr)
        m_strSectionName = CString(lpszParentSection) + L"\\" + (lpszSection != nullptr ? lpszSection : L"");
    else
        m_strSectionName = lpszSection;
    // A new temporary file is empty: nothing needs removing from it.
    m_bSectionCleared = TRUE;
}

CXTPPropExchangeIniFile::~CXTPPropExchangeIniFile()
{
    // Sections carry the same file name and temporary flag; without the child test, the first one
    // released would delete the file while the root still uses it.
    if (!m_bChild && m_bTempFile && !m_strFileName.IsEmpty())
        ::DeleteFileW(m_strFileName);
}

void CXTPPropExchangeIniFile::AssignFile(LPCTSTR lpszFileName)
{
    m_strFileName = lpszFileName;
    m_bTempFile = FALSE;
    // An assigned file may already hold values, so defaults must now be removed from it and
    // ClearSection has work to do.
    m_bSectionCleared = FALSE;
}

BOOL CXTPPropExchangeIniFile::PrepareStorage()
{
    if (m_strFileName.IsEmpty()) {
        WCHAR szTempPath[MAX_PATH] = {};
        WCHAR szTempFile[MAX_PATH] = {};
        DWORD nPath = ::GetTempPathW(MAX_PATH, szTempPath);
        // A unique number of 0 makes Windows pick a free name and create the file. A path length
        // of MAX_PATH or more means that the folder name did not fit.
        if (nPath != 0 && nPath < MAX_PATH && ::GetTempFileNameW(szTempPath, L"dav", 0, szTempFile) != 0) {
            m_strFileName = szTempFile;
            m_bTempFile = TRUE;
        }
    }
    m_bPrepared = TRUE;
    if (m_strFileName.IsEmpty())
        return FALSE;
    // Once per exchange: a file in the 8-bit form would lose letters.
    if (!m_bLoading && !m_bUnicodeFile)
        m_bUnicodeFile = CProfileFile::MakeUnicode(m_strFileName);
    return TRUE;
}

BOOL CXTPPropExchangeIniFile::ExchangeValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (pvProp == nullptr)
        return FALSE;
    if (IsLoading()) {
        const void* pvLoadDefault = m_bDefaultOnLoad ? pvDefault : nullptr;
        if (!PrepareStorage())
            return CopyValue(vtProp, pvProp, pvLoadDefault);
        std::vector<WCHAR> buffer(kShortValue);
        DWORD nRead =
            ::GetPrivateProfileStringW(m_strSectionName, pszPropName, L"", buffer.data(), kShortValue, m_strFileName);
        // The function returns the buffer size less one when it cuts a value, so 255 may mean cut
        // or an exact fit; reading again settles it.
        if (nRead == kShortValue - 1) {
            buffer.assign(kLongValue, 0);
            nRead = ::GetPrivateProfileStringW(m_strSectionName, pszPropName, L"", buffer.data(), kLongValue,
                                               m_strFileName);
        }
        if (nRead == 0)
            return CopyValue(vtProp, pvProp, pvLoadDefault);
        return TextToValue(CString(buffer.data(), static_cast<int>(nRead)), vtProp, pvProp, pvLoadDefault);
    }
    if (!PrepareStorage())
        return FALSE;
    if (IsDefaultToSkip(vtProp, pvProp, pvDefault)) {
        // An older value left under this key would be loaded next time in place of the default.
        if (!m_bSectionCleared)
            ::WritePrivateProfileStringW(m_strSectionName, pszPropName, nullptr, m_strFileName);
        return TRUE;
    }
    CString strText;
    if (!ValueToText(strText, vtProp, pvProp))
        return FALSE;
    return ::WritePrivateProfileStringW(m_strSectionName, pszPropName, strText, m_strFileName);
}

CXTPPropExchange* CXTPPropExchangeIniFile::CreateSection(LPCTSTR pszSection)
{
    // The file must be settled before its name is copied, or the section would create a temporary
    // file of its own.
    PrepareStorage();
    CXTPPropExchangeIniFile* pSection = new CXTPPropExchangeIniFile(m_bLoading, m_strSectionName, pszSection);
    pSection->m_strFileName = m_strFileName;
    pSection->InheritSettings(this);
    pSection->m_bTempFile = m_bTempFile;
    return pSection;
}

void CXTPPropExchangeIniFile::ClearSection()
{
    if (m_bSectionCleared || m_strSectionName.IsEmpty())
        return;
    m_bSectionCleared = TRUE;
    // The result equals the size less 2 when the names did not fit.
    std::vector<WCHAR> names;
    DWORD nSize = kSectionNames;
    DWORD nRead = 0;
    for (;;) {
        names.assign(nSize, 0);
        nRead = ::GetPrivateProfileSectionNamesW(names.data(), nSize, m_strFileName);
        if (nRead != nSize - 2 || nSize >= kMaxSectionNames)
            break;
        nSize *= 2;
    }
    // The closing backslash limits the match to real sub-sections: clearing Layout also removes
    // Layout\Bars but keeps Layout2.
    CString strPrefix = m_strSectionName + L"\\";
    std::vector<CString> doomed;
    for (DWORD i = 0; i < nRead && names[i] != 0;) {
        CString strName(&names[i]);
        if (strName == m_strSectionName || strName.Left(strPrefix.GetLength()) == strPrefix)
            doomed.push_back(strName);
        // Names are separated by single nulls and the list ends with an empty name, so each step
        // skips a name and its null.
        i += static_cast<DWORD>(strName.GetLength()) + 1;
    }
    // A null key name removes the whole section with its keys.
    for (const CString& strName : doomed)
        ::WritePrivateProfileStringW(strName, nullptr, nullptr, m_strFileName);
}
