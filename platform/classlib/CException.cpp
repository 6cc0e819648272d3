/*
 * Implements error reporting and throwing for the library's basic exceptions. ReportError asks the
 * exception for its text through GetErrorMessage, falls back to a string resource or a stock
 * sentence, and hands the result to a replaceable handler shared by the whole program.
 */
#include "platform/classlib/CException.h"

#include "platform/classlib/AfxMessageBox.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

namespace {
// Exception reports use the same prompt as everything else.
int DefaultReportError(LPCTSTR lpszText, UINT nType)
{
    return AfxMessageBox(lpszText, nType);
}

AfxReportErrorHandler g_pfnReportError = DefaultReportError;
} // namespace

// Null restores the default handler. The previous one is returned so that a caller can put it back
// later.
AfxReportErrorHandler AfxSetReportErrorHandler(AfxReportErrorHandler pfnHandler)
{
    AfxReportErrorHandler old = g_pfnReportError;
    g_pfnReportError = pfnHandler != nullptr ? pfnHandler : DefaultReportError;
    return old;
}

// nMaxError counts the terminating null: with 4, "Out of memory." becomes "Out". Cut text still
// returns TRUE.
BOOL AfxCopyErrorMessage(LPCTSTR lpszText, LPTSTR lpszError, UINT nMaxError)
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    ::lstrcpynW(lpszError, lpszText, static_cast<int>(nMaxError));
    return TRUE;
}

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

// The pointer must not be used after this call, since the object may be gone.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The base has no text: it clears the outputs and returns FALSE, which sends ReportError to its
// fallbacks.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        *lpszError = 0;
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    WCHAR text[512];
    if (!GetErrorMessage(text, 512, nullptr)) {
        if (nMessageID == 0 || ::LoadStringW(::GetModuleHandleW(nullptr), nMessageID, text, 512) == 0)
            ::lstrcpynW(text, L"No error message is available.", 512);
    }
    return g_pfnReportError(text, nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    LPCTSTR text = GetMessageText();
    // A class that does not override GetMessageText, such as CUserException, ends here and reports
    // no message.
    if (text == nullptr)
        return CException::GetErrorMessage(lpszError, nMaxError, nullptr);
    return AfxCopyErrorMessage(text, lpszError, nMaxError);
}

void AfxThrowMemoryException()
{
    // FALSE keeps Delete() from freeing this static object, which later throws reuse.
    static CMemoryException s_memoryException(FALSE);
    throw &s_memoryException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}
