/*
 * Maps class-library exceptions to COM status codes for a caller that cannot catch them, and turns
 * a stored status code into readable text.
 */
#include "platform/classlib/COleException.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(COleException, CException)

SCODE COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
    // An exception that already carries a status code gives it back unchanged; the fixed
    // translations below apply to the other types.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    WCHAR text[512] = {};
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                               static_cast<DWORD>(m_sc), 0, text, 512, nullptr);
    // System messages end in a line break: "Failed.\r\n" is cut from 9 characters to 7. If nothing
    // remains, n reaches 0 and the numeric text below takes over.
    while (n > 0 && (text[n - 1] == L'\n' || text[n - 1] == L'\r' || text[n - 1] == L' '))
        text[--n] = 0;
    if (n == 0)
        swprintf(text, 512, L"Unknown OLE status code 0x%08lX.", static_cast<unsigned long>(m_sc));
    return AfxCopyErrorMessage(text, lpszError, nMaxError);
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
