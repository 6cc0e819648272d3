/*
 * Lets the user pick a property page through a tab control that surrounds the page area. Each tab
 * carries its page as item data and each page keeps its tab, so a selection can be followed both
 * ways. A click goes to the sheet first, and the tab changes when the sheet reports the new page
 * back. The layout methods convert between page size and control size, and a cached brush lets the
 * pages continue the look of the tab pane.
 */
#include "toolkit/foundation/CXTPPropertyPageTabNavigator.h"

#include <vssym32.h>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/docking/CColorSetWinNative.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPPropertyPage.h"
#include "toolkit/foundation/CXTPPropertySheet.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

BEGIN_MESSAGE_MAP(CXTPPropertyPageTabNavigator, CXTPTabControl)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CXTPPropertyPageTabNavigator::CXTPPropertyPageTabNavigator()
{
    SetColor(CXTPTabPaintManager::davTabColorWinNative);
}

BOOL CXTPPropertyPageTabNavigator::Create()
{
    // The sheet is the parent window, so it must have been set and created before this call.
    if (!CXTPTabControl::Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP, CRect(0, 0, 0, 0),
                                m_pSheet, kNavigatorId))
        return FALSE;
    UpdatePages();
    LOGFONT lf = {};
    if (m_pSheet->GetSheetFont().GetLogFont(&lf))
        GetPaintManager()->SetFontIndirect(&lf, FALSE);
    return TRUE;
}

// Rebuilds all tabs, so every page is given its new item in place of the one just deleted.
void CXTPPropertyPageTabNavigator::UpdatePages()
{
    DeleteAllItems();
    for (int i = 0; i < m_pSheet->GetPageCount(); i++) {
        CXTPPropertyPage* pPage = m_pSheet->GetPage(i);
        CXTPTabManagerItem* pItem = InsertItem(i, pPage->GetCaption());
        pItem->SetData(reinterpret_cast<DWORD_PTR>(pPage));
        pPage->SetNavigatorItem(pItem);
    }
}

void CXTPPropertyPageTabNavigator::SetSelectedPage(CXTPPropertyPage* pPage)
{
    CXTPTabManagerItem* pItem =
        pPage != nullptr ? static_cast<CXTPTabManagerItem*>(pPage->GetNavigatorItem()) : nullptr;
    // Calls the base class directly: the override below would send the request back to the sheet.
    CXTPTabControl::SetSelectedItem(pItem);
}

void CXTPPropertyPageTabNavigator::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    CXTPPropertyPage* pPage = pItem != nullptr ? reinterpret_cast<CXTPPropertyPage*>(pItem->GetData()) : nullptr;
    // Clearing the selection, choosing the current tab again or having no sheet involves no page
    // change, so the base class handles it.
    if (pPage == nullptr || pItem == GetSelectedItem() || m_pSheet == nullptr) {
        CXTPTabControl::SetSelectedItem(pItem);
        return;
    }
    // The tab follows through SetSelectedPage once the sheet has changed pages.
    m_pSheet->SetActivePage(pPage);
}

// Works outwards from the page. If AdjustRect turns a 300 x 200 page into (-4, -24, 304, 204), the
// inset of 2 makes it (-6, -26, 306, 206), a control of 312 x 232. With margins of 5 the client
// size is 322 x 242 and the page starts at (11, 31).
void CXTPPropertyPageTabNavigator::CalcSheetLayout(HDWP& hdwp, CSize szPage, CRect& rcPage, CSize& szClient)
{
    {
        CClientDC dc(this);
        GetPaintManager()->RepositionTabControl(this, &dc, CRect(0, 0, szPage.cx, szPage.cy));
    }
    CRect rcControl(0, 0, szPage.cx, szPage.cy);
    AdjustRect(TRUE, &rcControl);
    rcControl.InflateRect(m_rcPageInset.left, m_rcPageInset.top, m_rcPageInset.right, m_rcPageInset.bottom);
    const int w = rcControl.Width();
    const int h = rcControl.Height();
    szClient = CSize(m_rcNavigatorMargins.left + w + m_rcNavigatorMargins.right,
                     m_rcNavigatorMargins.top + h + m_rcNavigatorMargins.bottom);
    rcPage.left = m_rcNavigatorMargins.left - rcControl.left;
    rcPage.top = m_rcNavigatorMargins.top - rcControl.top;
    rcPage.right = rcPage.left + szPage.cx;
    rcPage.bottom = rcPage.top + szPage.cy;

    if (hdwp != nullptr)
        hdwp = ::DeferWindowPos(hdwp, m_hWnd, nullptr, m_rcNavigatorMargins.left, m_rcNavigatorMargins.top, w, h,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    // The tabs were first laid out at page size for measuring; now they get the control's final
    // size.
    CClientDC dc(this);
    GetPaintManager()->RepositionTabControl(this, &dc, CRect(0, 0, w, h));
}

// The reverse of CalcSheetLayout: margins, tab area and inset are taken off the given client size.
void CXTPPropertyPageTabNavigator::LayoutInClient(HDWP& hdwp, CSize szClient, CRect& rcPage)
{
    CRect rcControl(m_rcNavigatorMargins.left, m_rcNavigatorMargins.top, szClient.cx - m_rcNavigatorMargins.right,
                    szClient.cy - m_rcNavigatorMargins.bottom);
    rcPage = rcControl;
    AdjustRect(FALSE, &rcPage);
    rcPage.DeflateRect(m_rcPageInset.left, m_rcPageInset.top, m_rcPageInset.right, m_rcPageInset.bottom);
    if (hdwp != nullptr)
        hdwp = ::DeferWindowPos(hdwp, m_hWnd, nullptr, rcControl.left, rcControl.top, rcControl.Width(),
                                rcControl.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The themed brush holds a bitmap as large as the page, so a new size needs a new one.
    DeletePageBrush();
}

void CXTPPropertyPageTabNavigator::DeletePageBrush()
{
    m_brushPage.DeleteObject();
    m_bmpPage.DeleteObject();
}

// The brush stays owned by the navigator, and callers must not delete it. Null means that the page
// should paint its ordinary background.
HBRUSH CXTPPropertyPageTabNavigator::GetPageBrush(CDC* pDC, CWnd* pPage)
{
    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    COLORREF clrWanted = kThemePaneColor;
    if (pPaintManager->GetColor() != CXTPTabPaintManager::davTabColorWinNative) {
        if (GetSelectedItem() == nullptr)
            return nullptr;
        clrWanted = pPaintManager->GetColorSet()->GetTabFaceColor(GetSelectedItem());
    }
    // The cached brush is valid for one colour only; kThemePaneColor marks the themed pane instead
    // of a plain colour.
    if (clrWanted != m_clrBrush) {
        DeletePageBrush();
        m_clrBrush = clrWanted;
    }
    if (m_brushPage.GetSafeHandle() != nullptr)
        return static_cast<HBRUSH>(m_brushPage.GetSafeHandle());

    if (clrWanted != kThemePaneColor) {
        // The ordinary background already has this colour.
        if (clrWanted == DAVGetColorManager()->GetColor(COLOR_BTNFACE))
            return nullptr;
        m_brushPage.CreateSolidBrush(clrWanted);
        return static_cast<HBRUSH>(m_brushPage.GetSafeHandle());
    }

    CRect rcClient;
    pPage->GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return nullptr;
    CXTPWinThemeWrapper theme(FALSE);
    theme.OpenThemeData(m_hWnd, L"TAB");
    if (theme.GetThemeHandle() == nullptr)
        return nullptr;

    if (!m_bmpPage.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height()))
        return nullptr;
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = ::SelectObject(dcMem.m_hDC, m_bmpPage.m_hObject);
    CRect rcContent;
    // Without an answer from the theme, a fixed border of 2 pixels at the left and top and 4 at
    // the right and bottom is assumed.
    if (FAILED(theme.GetThemeBackgroundContentRect(dcMem.m_hDC, TABP_PANE, 0, &rcClient, &rcContent))) {
        rcContent = rcClient;
        rcContent.DeflateRect(2, 2, 4, 4);
    }
    // The pane's border falls outside the bitmap: only its inner fill is kept.
    const CRect rcPane(-rcContent.left, -rcContent.top, 2 * rcClient.Width() - rcContent.right,
                       2 * rcClient.Height() - rcContent.bottom);
    // For a 100 x 80 page and that fixed border, the content is (2, 2, 96, 76) and the pane is
    // drawn at (-2, -2, 104, 84), so its inside covers the bitmap exactly.
    theme.DrawThemeBackground(dcMem.m_hDC, TABP_PANE, 0, &rcPane, nullptr);
    ::SelectObject(dcMem.m_hDC, hOld);
    m_brushPage.CreatePatternBrush(&m_bmpPage);
    return static_cast<HBRUSH>(m_brushPage.GetSafeHandle());
}

void CXTPPropertyPageTabNavigator::OnSysColorChange()
{
    CXTPTabControl::OnSysColorChange();
    // The cached brush was made with the old colours; the next request builds a new one.
    DeletePageBrush();
}
