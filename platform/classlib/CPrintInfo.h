#pragma once
#include <windows.h>
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"

class CPrintDialog;

// The state of one printing run, handed to the view's printing hooks.
struct CPrintInfo
{
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD; // the print dialog, owned
    BOOL m_bDocObject = FALSE;
    BOOL m_bDirect = FALSE; // no dialog: the default printer
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw; // the printable area of the page, logical units
    UINT m_nOffsetPage = 0;
    UINT m_nJobNumber = 0;
};
