/*
 * Stores values in a registry key: whole numbers and booleans as REG_DWORD, floating-point numbers
 * and blocks as REG_BINARY, and text, rectangles and points as REG_SZ. The key is opened on first
 * use by PrepareStorage, so ClearSection can delete the old tree beforehand and the next access
 * creates it empty. A section borrows its parent exchange's open key, so the parent must stay
 * alive and uncleared while the section is in use.
 */
#include "toolkit/foundation/CXTPPropExchangeRegistry.h"

#include <cstring>
#include <cwchar>

#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNAMIC(CXTPPropExchangeRegistry, CXTPPropExchange)

CXTPPropExchangeRegistry::CXTPPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSubKey)
    : CXTPPropExchangeRegistry(bLoading, hParentKey, lpszSubKey, hParentKey == nullptr)
{}

// bUseAppKey separates a caller who passes no parent, and so wants the application's key, from a
// section whose parent key failed to open. The latter must not end up writing to the application's
// key.
CXTPPropExchangeRegistry::CXTPPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSubKey, BOOL bUseAppKey)
    : m_hParentKey(hParentKey), m_strSubKey(lpszSubKey)
{
    m_bLoading = bLoading;
    if (hParentKey == nullptr && bUseAppKey) {
        CWinApp* pApp = AfxGetApp();
        m_hParentKey = pApp != nullptr ? pApp->GetAppRegistryKey() : nullptr;
        // A key obtained from the application is closed by the destructor; one passed in stays the
        // caller's.
        m_bOwnParent = m_hParentKey != nullptr;
    }
}

CXTPPropExchangeRegistry::~CXTPPropExchangeRegistry()
{
    if (m_hSectionKey != nullptr)
        ::RegCloseKey(m_hSectionKey);
    if (m_bOwnParent && m_hParentKey != nullptr)
        ::RegCloseKey(m_hParentKey);
}

BOOL CXTPPropExchangeRegistry::PrepareStorage()
{
    if (m_hParentKey == nullptr)
        return FALSE;
    if (!m_bPrepared) {
        // Create-or-open in both directions: a missing section is made empty.
        HKEY hKey = nullptr;
        DWORD dwDisposition = 0;
        // The access rights follow the direction: a storing exchange cannot query values through
        // this handle, and a loading one cannot set or delete them.
        if (::RegCreateKeyExW(m_hParentKey, m_strSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              m_bLoading ? KEY_READ : KEY_WRITE, nullptr, &hKey, &dwDisposition) == ERROR_SUCCESS)
            m_hSectionKey = hKey;
        // Set after a failure too, so a key that cannot be opened is tried once, not again for
        // each value. ClearSection resets it.
        m_bPrepared = TRUE;
    }
    return m_hSectionKey != nullptr;
}

BOOL CXTPPropExchangeRegistry::ExchangeValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (pvProp == nullptr)
        return FALSE;
    if (IsLoading())
        return LoadValue(pszPropName, vtProp, pvProp, m_bDefaultOnLoad ? pvDefault : nullptr);
    if (!PrepareStorage())
        return FALSE;
    if (IsDefaultToSkip(vtProp, pvProp, pvDefault)) {
        // Removes an older value that would otherwise be loaded in place of the default. The
        // result is ignored, since a value that was never there is just as good.
        if (!m_bSectionCleared)
            ::RegDeleteValueW(m_hSectionKey, pszPropName);
        return TRUE;
    }
    return StoreValue(pszPropName, vtProp, pvProp);
}

// Asks for the size first, then for the data. FALSE means that the value is missing or no longer
// fits the size just reported.
BOOL CXTPPropExchangeRegistry::QueryText(LPCTSTR pszPropName, CString& strText) const
{
    DWORD dwType = 0;
    DWORD cbData = 0;
    if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS)
        return FALSE;
    int nChars = static_cast<int>(cbData / sizeof(WCHAR));
    // Registry text may lack its closing null, so one zeroed character is added. "Left" stored
    // with its null is 10 bytes, or nChars 5, and stored without it 8 bytes, or nChars 4; wcsnlen
    // finds 4 characters either way.
    LPWSTR p = strText.GetBufferSetLength(nChars + 1);
    std::memset(p, 0, (static_cast<size_t>(nChars) + 1) * sizeof(WCHAR));
    DWORD cbRead = static_cast<DWORD>(nChars) * sizeof(WCHAR);
    LONG lResult =
        ::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, &dwType, reinterpret_cast<BYTE*>(p), &cbRead);
    strText.ReleaseBuffer(static_cast<int>(::wcsnlen(p, static_cast<size_t>(nChars))));
    return lResult == ERROR_SUCCESS;
}

// A value that cannot be read falls back to the default, as does each value when the key could not
// be opened.
BOOL CXTPPropExchangeRegistry::LoadValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (!PrepareStorage())
        return CopyValue(vtProp, pvProp, pvDefault);
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        DWORD dwValue = 0;
        DWORD dwType = 0;
        DWORD cbData = sizeof(dwValue);
        // Only the form they are written in: a value of another type or size is not read.
        if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue),
                               &cbData) != ERROR_SUCCESS ||
            dwType != REG_DWORD || cbData != sizeof(dwValue))
            return CopyValue(vtProp, pvProp, pvDefault);
        // Takes the low bytes, which come first in memory, and so undoes the zero extension in
        // StoreValue: 0x0000FFFE read as VT_I2 is -2 again.
        std::memcpy(pvProp, &dwValue, static_cast<size_t>(GetValueSize(vtProp)));
        return TRUE;
    }
    case VT_R4:
    case VT_R8: {
        // Read back in the form they are written: a binary value of their size.
        BYTE value[8] = {};
        DWORD dwType = 0;
        DWORD cbData = sizeof(value);
        DWORD nSize = static_cast<DWORD>(GetValueSize(vtProp));
        // The size must match exactly, so a stored 8-byte double is not taken for a 4-byte float.
        // Data longer than the buffer makes the query itself fail.
        if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, &dwType, value, &cbData) != ERROR_SUCCESS ||
            dwType != REG_BINARY || cbData != nSize)
            return CopyValue(vtProp, pvProp, pvDefault);
        std::memcpy(pvProp, value, nSize);
        return TRUE;
    }
    case VT_DAV_STRING:
    case VT_DAV_RECT:
    case VT_DAV_SIZE: {
        CString strText;
        if (!QueryText(pszPropName, strText))
            return CopyValue(vtProp, pvProp, pvDefault);
        // Text is kept raw here and must bypass TextToValue, which would resolve escapes: the \n
        // in C:\new would turn into a line feed.
        if (vtProp == VT_DAV_STRING) {
            *static_cast<CString*>(pvProp) = strText;
            return TRUE;
        }
        // Stored without escapes, so the text form's reader applies as it is.
        return TextToValue(strText, vtProp, pvProp, pvDefault);
    }
    // Currency, dates and variants have no registry form in this class; with the key open, pvProp
    // stays unchanged and no default is applied.
    default:
        return FALSE;
    }
}

BOOL CXTPPropExchangeRegistry::StoreValue(LPCTSTR pszPropName, VARTYPE vtProp, const void* pvProp)
{
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        DWORD dwValue = 0; // zero-extended
        // Only the value's own bytes are copied over the zero, so a VT_I2 of -2 is stored as
        // 65534.
        std::memcpy(&dwValue, pvProp, static_cast<size_t>(GetValueSize(vtProp)));
        return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                                sizeof(dwValue)) == ERROR_SUCCESS;
    }
    case VT_R4:
    case VT_R8:
        return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_BINARY, static_cast<const BYTE*>(pvProp),
                                static_cast<DWORD>(GetValueSize(vtProp))) == ERROR_SUCCESS;
    case VT_DAV_STRING:
    case VT_DAV_RECT:
    case VT_DAV_SIZE: {
        CString strText;
        if (vtProp == VT_DAV_STRING)
            strText = *static_cast<const CString*>(pvProp);
        else
            ValueToText(strText, vtProp, pvProp);
        // The size is in bytes and includes the closing null: "10, 20" has 6 characters and takes
        // 14 bytes.
        return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(strText.GetString()),
                                static_cast<DWORD>(strText.GetLength() + 1) * sizeof(WCHAR)) == ERROR_SUCCESS;
    }
    default:
        return FALSE;
    }
}

BOOL CXTPPropExchangeRegistry::ExchangeBinary(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    if (!PrepareStorage())
        return FALSE;
    if (IsStoring()) {
        if (pData == nullptr && nBytes != 0)
            return FALSE;
        return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
    }
    DWORD dwType = 0;
    DWORD cbData = 0;
    // A missing block has no default to fall back on; pData and nBytes keep what the caller put
    // there.
    if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS)
        return FALSE;
    // ReceiveBinary chooses between the caller's buffer and a new block, and the lambda fills it.
    // nRead enters as the capacity and leaves as the size read; if the value has grown since the
    // size query, the read fails.
    return ReceiveBinary(pData, nBytes, cbData, [&](BYTE* pTarget, DWORD& nRead) {
        return ::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, &dwType, pTarget, &nRead) == ERROR_SUCCESS;
    });
}

CXTPPropExchange* CXTPPropExchangeRegistry::CreateSection(LPCTSTR pszSection)
{
    // Opens this section's key first, because its handle becomes the new section's parent.
    PrepareStorage();
    // Without an open key the section has no parent, and every value in it
    // takes its default.
    CXTPPropExchangeRegistry* pSection = new CXTPPropExchangeRegistry(m_bLoading, m_hSectionKey, pszSection, FALSE);
    pSection->InheritSettings(this);
    return pSection;
}

void CXTPPropExchangeRegistry::ClearSection()
{
    m_bSectionCleared = TRUE;
    // A handle to a deleted key is of no further use, so it is closed and cleared before the tree
    // goes.
    if (m_hSectionKey != nullptr) {
        ::RegCloseKey(m_hSectionKey);
        m_hSectionKey = nullptr;
    }
    // An empty sub-key would name the parent key itself, which is not ours.
    if (m_hParentKey != nullptr && !m_strSubKey.IsEmpty())
        CWinApp::DelRegTree(m_hParentKey, m_strSubKey);
    // Makes the next PrepareStorage create the key again; otherwise each later access would fail
    // for want of an open key.
    m_bPrepared = FALSE;
}

BOOL CXTPPropExchangeRegistry::SupportsBinaryValues() const
{
    return TRUE;
}
