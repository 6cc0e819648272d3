/*
 * Runs a set of property pages in a Windows property sheet. AddPage gathers the pages in m_pages,
 * and Create turns them into handles through BuildPropPageArray and opens a modeless sheet.
 * DoModal builds on Create: it disables the parent, runs its own message loop until ContinueModal
 * finds the sheet closed, then destroys the window and returns m_nModalResult, which OnCommand and
 * EndDialog set on the way. Before the window exists, changes to pages, selection and title alter
 * just the stored state; later ones go to the sheet by message.
 */
#include "platform/classlib/CPropertySheet.h"
#include <algorithm>
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CPropertyPage.h"
#include "platform/classlib/CTabCtrl.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    AfxLoadString(nIDCaption, m_strCaption);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption;
}

CPropertySheet::~CPropertySheet()
{
    // The window is destroyed only while it is still permanently mapped to this object.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = {};
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.push_back(pPage);
    if (m_hWnd != nullptr) {
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
        // An added handle belongs to the sheet. One that was refused has to be destroyed here, and
        // its entry is taken back so that m_pages keeps matching the sheet's pages.
        if (hPage == nullptr || !SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage))) {
            if (hPage != nullptr)
                ::DestroyPropertySheetPage(hPage);
            m_pages.pop_back();
            AfxThrowMemoryException();
        }
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    if (m_hWnd != nullptr)
        SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
    // Just the entry goes; the page object is left to its owner.
    m_pages.erase(m_pages.begin() + nPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    HWND hWndPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    for (size_t i = 0; i < m_pages.size(); i++) {
        // A page not shown yet has no window. Without the null test such a page would match when
        // the sheet has no current page and returns a null handle.
        if (m_pages[i]->m_hWnd != nullptr && m_pages[i]->m_hWnd == hWndPage)
            return static_cast<int>(i);
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // With no window yet, the choice is kept as the start page for a later Create.
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    // A page that is not in the list gives index -1, which the other overload refuses.
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // Of nStyle only the PSH_PROPTITLE bit is stored, so the other header flags survive.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != nullptr)
        SendMessage(PSM_SETTITLEW, nStyle, reinterpret_cast<LPARAM>(lpszText));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return static_cast<CTabCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL))));
}

void CPropertySheet::BuildPropPageArray()
{
    m_hPages.clear();
    for (CPropertyPage* pPage : m_pages) {
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
        if (hPage == nullptr) {
            // No sheet will take over the handles made so far, so they are destroyed before the
            // exception leaves.
            for (HPROPSHEETPAGE h : m_hPages)
                ::DestroyPropertySheetPage(h);
            m_hPages.clear();
            AfxThrowMemoryException();
        }
        m_hPages.push_back(hPage);
    }
    // phpage shares a union with the pointer to page structures. Clearing the flag set by
    // CommonConstruct makes the sheet read it as handles.
    m_psh.dwFlags &= ~PSH_PROPSHEETPAGE;
    // Points into m_hPages, which must not change until PropertySheetW has read it.
    m_psh.phpage = m_hPages.data();
    m_psh.nPages = static_cast<UINT>(m_hPages.size());
    m_psh.pszCaption = m_strCaption;
    m_psh.hInstance = AfxGetResourceHandle();
    // A start page past the end falls back to the first: index 5 with three pages becomes 0.
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD /*dwStyle*/, DWORD /*dwExStyle*/)
{
    if (pParentWnd == nullptr)
        pParentWnd = m_pParentWnd;
    AfxInitCommonControls(ICC_WIN95_CLASSES);
    BuildPropPageArray();
    m_psh.hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    m_psh.dwFlags |= PSH_MODELESS;
    // The hook must be in place before PropertySheetW, because the sheet's window is made inside
    // that call.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(::PropertySheetW(&m_psh));
    AfxUnhookWindowCreate();
    // A modeless sheet returns its window handle, or -1 on failure.
    return hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1);
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndParent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
    // Climbs from a child window to its top-level window, since disabling just the child would
    // leave the rest of that window usable.
    while (hWndParent != nullptr && (::GetWindowLongPtrW(hWndParent, GWL_STYLE) & WS_CHILD))
        hWndParent = ::GetParent(hWndParent);
    BOOL bEnableParent = FALSE;
    // bEnableParent records that the parent was enabled before, so a parent that was already
    // disabled stays so afterwards.
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }

    // This result stands when the sheet closes without OnCommand or EndDialog having set another.
    m_nModalResult = IDCANCEL;
    try {
        if (Create(FromHandle(hWndParent))) {
            m_nFlags |= WF_CONTINUEMODAL;
            RunModalLoop(MLF_SHOWONIDLE);
        } else {
            m_nModalResult = -1;
        }
    } catch (CException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    m_psh.dwFlags &= ~PSH_MODELESS;

    // The parent is enabled before the sheet is destroyed; a disabled parent could not take the
    // activation, and Windows would pick some other window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    return m_nModalResult;
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // A modeless sheet has no current page once OK or Cancel closed it.
    return m_hWnd != nullptr && SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    EndModalLoop(nEndID);
    if (!(m_psh.dwFlags & PSH_MODELESS) || !(m_nFlags & WF_MODALLOOP))
        PostMessage(WM_NULL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    UINT nID = LOWORD(wParam);
    // The button is noted now because ContinueModal later learns only that the sheet has closed,
    // not which button did it.
    if (HIWORD(wParam) == BN_CLICKED && (nID == IDOK || nID == IDCANCEL))
        m_nModalResult = static_cast<int>(nID);
    return FALSE; // the sheet's own procedure applies or cancels
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Only keyboard and mouse messages for the sheet or its descendants are offered to it. A
    // nonzero answer means that the sheet has already processed the message, so it must not be
    // dispatched again.
    bool bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                  (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!bInput || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    return static_cast<BOOL>(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}
