/*
 * Keeps a build failure's text in a fixed buffer inside the exception, stores null as empty text,
 * and copies it out on request.
 */
#include "toolkit/markup/CXTPMarkupBuilderException.h"

IMPLEMENT_DYNAMIC(CXTPMarkupBuilderException, CException)

CXTPMarkupBuilderException::CXTPMarkupBuilderException(LPCWSTR lpszMessage)
{
    ::lstrcpynW(m_szMessage, lpszMessage != nullptr ? lpszMessage : L"", 256);
}

BOOL CXTPMarkupBuilderException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return AfxCopyErrorMessage(m_szMessage, lpszError, nMaxError);
}
