/*
 * Turns archive failures into exceptions and their cause codes into readable text.
 * AfxThrowArchiveException throws a heap-allocated object by pointer, and GetErrorMessage later
 * picks a sentence by m_cause and puts the archive name into it.
 */
#include "platform/classlib/CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // Indexed by cause, so the order must match the enum in the class: endOfFile is 3 and selects
    // the sentence about access past the end.
    static const LPCTSTR texts[] = {
        L"No error occurred.",
        L"An unexpected error occurred while reading %1.",
        L"An attempt was made to write to %1 while it was being read.",
        L"An attempt was made to access %1 past its end.",
        L"An attempt was made to read from %1 while it was being written.",
        L"%1 has an incorrect format.",
        L"%1 contained an unexpected object.",
        L"%1 contains an incorrect schema.",
        L"An unexpected error occurred while reading %1.",
    };
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // A cause outside the enum's range becomes genericException, which keeps the index inside
    // texts.
    int cause = (m_cause >= 0 && m_cause <= bufferFull) ? m_cause : genericException;
    CString text(texts[cause]);
    text.Replace(L"%1", m_strFileName.IsEmpty() ? L"an unnamed file" : static_cast<LPCTSTR>(m_strFileName));
    return AfxCopyErrorMessage(text, lpszError, nMaxError);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
