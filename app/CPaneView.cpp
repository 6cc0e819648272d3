/*
 * Hosts a tool bar and a properties page in one child window and keeps the two in step through
 * m_currentPage. The constructor gets the page object from the host, but its window is made only
 * in OnCreate, so the methods test for the object and for its window separately. A page button
 * records its number and calls the active canvas view; ShowProperties records the number and
 * passes object and page to the host. The update handler ticks buttons from that same number.
 */
#include "app/CPaneView.h"

#include "resources/Resource.h"

#include "app/CPropertiesPageHost.h"

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "view/CZelkoraView.h"

namespace {

// The page buttons in tool-bar order and the page each one shows.
struct PageButton
{
    UINT nId;
    int nPage;
};
constexpr PageButton kPageButtons[] = {
    {ID_PROPERTIES_GRADIENT, 4},        {ID_PROPERTIES_TRANSPARENCY, 1},     {ID_PROPERTIES_BLENDING_MODE, 5},
    {ID_PROPERTIES_BEVEL, 2},           {ID_PROPERTIES_SHADOW, 3},           {ID_PROPERTIES_LENS, 6},
    {ID_PROPERTIES_PAINT_STYLE_PEN, 8}, {ID_PROPERTIES_PAINT_STYLE_FILL, 9},
};
// The message map takes the whole id range between these two, so an id inside it may have no entry
// in kPageButtons; the handlers then pass it on.
constexpr UINT kFirstPageCommand = ID_PROPERTIES_TRANSPARENCY;
constexpr UINT kLastPageCommand = ID_PROPERTIES_PAINT_STYLE_FILL;

// The bar never floats: its docked layout at the pane's width
// (horizontal, horizontally docked, committed).
constexpr DWORD kBarLayoutMode = CXTPToolBar::kModeHorz | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit;

} // namespace

BEGIN_MESSAGE_MAP(CPaneView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND_EX_RANGE(kFirstPageCommand, kLastPageCommand, OnPageCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstPageCommand, kLastPageCommand, OnUpdatePageCommand)
END_MESSAGE_MAP()

CPaneView::CPaneView() : m_pPage(CPropertiesPageHost::Current().NewPropertiesPage()) {}

// The window must go here, while m_wndToolBar and m_pPage still exist: destroying it also destroys
// their child windows, and members are destructed only after this body has run.
CPaneView::~CPaneView()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

CPaneView* CPaneView::CreatePaneWindow(CWnd* pParent)
{
    if (m_hWnd == nullptr)
        CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, 0);
    return this;
}

CZelkoraView* CPaneView::GetActiveCanvasView()
{
    CWnd* pMain = AfxGetMainWnd();
    // The runtime class is checked before each static_cast, since neither the main window nor the
    // active view has to be of the type wanted here.
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr || !pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return nullptr;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMain)->GetActiveFrame();
    CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    if (pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
        return nullptr;
    return static_cast<CZelkoraView*>(pView);
}

void CPaneView::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // The pane itself takes no keys (showing it gives it the focus): they
    // belong to the canvas view. Its page's controls take the focus when clicked.
    if (CZelkoraView* pView = GetActiveCanvasView(); pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->SetFocus();
}

int CPaneView::PageOfCommand(UINT nId)
{
    for (const PageButton& button : kPageButtons) {
        if (button.nId == nId)
            return button.nPage;
    }
    return 0;
}

void CPaneView::ShowProperties(CDrawObject* pObject, int nPage)
{
    // The page is recorded even when there is no properties page, so the buttons still follow. A
    // call with page 0 stores 5, which ticks the blending mode button.
    m_currentPage = nPage != 0 ? nPage : kDefaultPage;
    if (m_pPage != nullptr)
        CPropertiesPageHost::Current().ShowOnPropertiesPage(m_pPage.get(), pObject, m_currentPage);
}

void CPaneView::SetDocumentOpen(bool bOpen)
{
    if (m_pPage == nullptr)
        return;
    // Closing drops the shown object before the page is disabled. The fallback to page 5 is passed
    // on but not stored, so an m_currentPage of 0 stays 0 and no button becomes ticked. Opening
    // only enables the page.
    if (!bOpen)
        CPropertiesPageHost::Current().ShowOnPropertiesPage(m_pPage.get(), nullptr,
                                                            m_currentPage != 0 ? m_currentPage : kDefaultPage);
    if (m_pPage->GetSafeHwnd() != nullptr)
        m_pPage->EnableWindow(bOpen);
}

CDrawObject* CPaneView::GetShownObject() const
{
    return m_pPage != nullptr ? CPropertiesPageHost::Current().GetPropertiesPageObject(m_pPage.get()) : nullptr;
}

bool CPaneView::WriteItems(CDrawObject& object, bool wholePage, int& pageSwitch, int& nPage)
{
    // Without a page the host is not called, and pageSwitch and nPage keep the caller's values.
    return m_pPage != nullptr &&
           CPropertiesPageHost::Current().WritePropertiesPageItems(m_pPage.get(), object, wholePage, pageSwitch, nPage);
}

// ---- creation and layout

int CPaneView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    // A tool bar or page that can't be made does not fail the pane: only the base class's -1 stops
    // creation, and OnSize lays out whichever windows exist.
    if (m_toolBarId != 0 && m_wndToolBar.GetSafeHwnd() == nullptr &&
        m_wndToolBar.CreateToolBar(
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CXTPCommandBar::davStyleToolTips, this,
            kToolBarId)) {
        if (m_wndToolBar.LoadToolBar(static_cast<UINT>(m_toolBarId), TRUE)) {
            // Flat buttons on the pane's face, a little larger than the main bars'.
            m_wndToolBar.SetFlags(CXTPCommandBar::xtpFlagFlatBar);
            CXTPDpiHelper* pDpi = DAVGetDpiHelper();
            m_wndToolBar.SetButtonSize(CSize(pDpi->ScaleX(kButtonSize), pDpi->ScaleY(kButtonSize)));
        }
    }

    if (m_pPage != nullptr && m_pPage->GetSafeHwnd() == nullptr &&
        CPropertiesPageHost::Current().CreatePropertiesPage(m_pPage.get(), this) && m_pPage->GetSafeHwnd() != nullptr) {
        m_pPage->ShowWindow(SW_SHOW);
        // Made while no document is open, the page waits for one.
        if (GetActiveCanvasView() == nullptr)
            m_pPage->EnableWindow(FALSE);
    }
    return 0;
}

void CPaneView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    int h = 0;
    if (m_wndToolBar.GetSafeHwnd() != nullptr) {
        // The bar's height depends on the width, as its buttons may wrap, so it is worked out
        // again on each resize and the page gets the rest. With cy 200 and h 60 the page is 140
        // high; with cy 40 it is 0, not -20.
        h = m_wndToolBar.CalcDockingLayout(cx, kBarLayoutMode).cy;
        m_wndToolBar.MoveWindow(0, 0, cx, h);
        m_wndToolBar.Invalidate(FALSE);
    }
    if (m_pPage != nullptr && m_pPage->GetSafeHwnd() != nullptr)
        m_pPage->MoveWindow(0, h, cx, cy - h > 0 ? cy - h : 0);
}

// ---- page commands

BOOL CPaneView::OnPageCommand(UINT nId)
{
    const int nPage = PageOfCommand(nId);
    // FALSE tells the command routing that the id was not handled here, so another target can
    // still take it.
    if (nPage == 0)
        return FALSE;
    // Recorded before the view is called, and kept when there is no active canvas view: the tick
    // then moves although nothing asks the page to change.
    m_currentPage = nPage;
    // The view's refresh of its tool state shows the page here.
    if (CZelkoraView* pView = GetActiveCanvasView())
        pView->CancelTool(nPage);
    return TRUE;
}

void CPaneView::OnUpdatePageCommand(CCmdUI* pCmdUI)
{
    const int nPage = PageOfCommand(pCmdUI->m_nID);
    if (nPage == 0) {
        pCmdUI->ContinueRouting();
        return;
    }
    // nPage is not 0 at this point, so an m_currentPage of 0 matches no button.
    pCmdUI->SetCheck(m_currentPage == nPage ? 1 : 0);
}
