/*
 * Runs ChooseFontW on m_cf, which points at this object's m_lf and m_szStyleName, so the choice
 * lands in the object itself.
 */
#include "platform/classlib/CFontDialog.h"
#include "platform/classlib/CDC.h"

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONTW lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cf(), m_lf()
{
    m_szStyleName[0] = L'\0';
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags;
    if (lplfInitial != nullptr) {
        m_lf = *lplfInitial;
        // Without this flag the chooser ignores what m_lf holds at the start.
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    m_cf.lpLogFont = &m_lf;
    if (pdcPrinter != nullptr) {
        m_cf.hDC = pdcPrinter->m_hAttribDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    if (INT_PTR nResult = IDCANCEL; Redirected(nResult))
        return nResult;
    m_cf.hwndOwner = GetOwnerHwnd();
    // m_cf is public, so its pointers are aimed at our members again.
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
    return ::ChooseFontW(&m_cf) ? IDOK : IDCANCEL;
}
