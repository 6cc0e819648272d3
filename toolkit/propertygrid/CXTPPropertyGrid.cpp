#include "toolkit/propertygrid/CXTPPropertyGrid.h"

#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItems.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerbs.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGrid, CWnd)

BEGIN_MESSAGE_MAP(CXTPPropertyGrid, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {

constexpr LPCWSTR kGridClassName = L"DAVPropertyGrid";

void RegisterGridClass()
{
    WNDCLASSW wc = {};
    if (::GetClassInfoW(::GetModuleHandleW(nullptr), kGridClassName, &wc))
        return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kGridClassName;
    ::RegisterClassW(&wc);
}

} // namespace

CXTPPropertyGrid::CXTPPropertyGrid()
    : m_pPaintManager(new CXTPPropertyGridPaintManager(this)),
      m_pImageManager(new CXTPImageManager),
      m_pToolTipContext(new CXTPToolTipContext),
      m_pInplaceEdit(new CXTPPropertyGridInplaceEdit),
      m_pInplaceList(new CXTPPropertyGridInplaceList),
      m_pVerbs(new CXTPPropertyGridVerbs(this))
{
    m_hCursorHand = ::LoadCursorW(nullptr, IDC_HAND);
    if (m_hCursorHand == nullptr)
        m_hCursorHand = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(XTP_IDC_HAND));

    // The fonts in use: the system's message font in three weights.
    LOGFONTW lf = DAVGetNonClientMetrics().lfMessageFont;
    CXTPPropertyGridItemMetrics* pMetrics = m_pPaintManager->GetItemMetrics();
    lf.lfWeight = FW_NORMAL;
    pMetrics->m_xtpFontNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    pMetrics->m_xtpFontBold.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = TRUE;
    pMetrics->m_xtpFontUnderline.CreateFontIndirect(&lf);
    m_pPaintManager->RefreshMetrics();
}

CXTPPropertyGrid::~CXTPPropertyGrid()
{
    delete m_pView;
    m_pView = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    delete m_pInplaceEdit;
    delete m_pInplaceList;
    m_pVerbs->InternalRelease();
    m_pToolTipContext->InternalRelease();
    m_pImageManager->InternalRelease();
    m_pPaintManager->InternalRelease();
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

BOOL CXTPPropertyGrid::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwListStyle)
{
    RegisterGridClass();
    m_dwListStyle = dwListStyle;
    m_bVariableItemsHeight = (dwListStyle & LBS_OWNERDRAWVARIABLE) != 0;
    if (!CreateEx(0, kGridClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    m_pPaintManager->RefreshMetrics();
    CreateViewWindow();
    return TRUE;
}

CXTPPropertyGridView& CXTPPropertyGrid::GetGridView()
{
    if (m_pView == nullptr) {
        m_pView = new CXTPPropertyGridView;
        m_pView->m_pGrid = this;
    }
    return *m_pView;
}

void CXTPPropertyGrid::CreateViewWindow()
{
    CXTPPropertyGridView& view = GetGridView();
    if (view.GetSafeHwnd() != nullptr)
        view.DestroyWindow();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                    (m_bVariableItemsHeight ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED);
    dwStyle |= m_dwListStyle & LBS_MULTIPLESEL;
    view.CreateEx(0, L"LISTBOX", nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100)));
    view.RebuildRows(view.GetSortOrder(), TRUE, FALSE);
    RecalcLayout();
}

void CXTPPropertyGrid::SetCustomPaintManager(CXTPPropertyGridPaintManager* pPaintManager)
{
    if (pPaintManager == nullptr || pPaintManager == m_pPaintManager)
        return;
    pPaintManager->SetItemMetrics(m_pPaintManager->DetachItemMetrics());
    m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    m_pPaintManager->RefreshMetrics();
    RecalcLayout();
}

CXTPPropertyGridItem* CXTPPropertyGrid::AddCategory(LPCTSTR lpszCaption, CXTPPropertyGridItem* pCategory)
{
    return GetGridView().AppendCategory(lpszCaption, pCategory);
}

CXTPPropertyGridItem* CXTPPropertyGrid::FindItemByCaption(LPCTSTR lpszCaption) const
{
    return m_pView != nullptr ? m_pView->GetCategories()->FindItemByCaption(lpszCaption) : nullptr;
}

CXTPPropertyGridItem* CXTPPropertyGrid::GetCurrentItem() const
{
    return m_pView != nullptr ? m_pView->GetSelectedItem() : nullptr;
}

void CXTPPropertyGrid::SetVariableRowHeights(BOOL bVariable)
{
    if (m_bVariableItemsHeight == bVariable)
        return;
    m_bVariableItemsHeight = bVariable;
    if (GetSafeHwnd() != nullptr)
        CreateViewWindow();
}

void CXTPPropertyGrid::ShowHelpPanel(BOOL bShow)
{
    m_bHelpVisible = bShow;
    RecalcLayout();
}

BOOL CXTPPropertyGrid::IsVerbsVisible() const
{
    return !m_pVerbs->IsEmpty();
}

LRESULT CXTPPropertyGrid::NotifyOwner(WPARAM wParam, LPARAM lParam)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (hOwner == nullptr)
        hOwner = ::GetParent(m_hWnd);
    return hOwner != nullptr ? ::SendMessageW(hOwner, XTPWM_PROPERTYGRID_NOTIFY, wParam, lParam) : 0;
}

void CXTPPropertyGrid::OnSortOrderChanged()
{
    NotifyOwner(1, static_cast<LPARAM>(GetDlgCtrlID()));
}

void CXTPPropertyGrid::OnCurrentItemChanged(CXTPPropertyGridItem* pItem)
{
    if (GetSafeHwnd() != nullptr && m_bHelpVisible)
        Invalidate(FALSE);
    if (pItem != nullptr)
        NotifyOwner(2, reinterpret_cast<LPARAM>(pItem));
}

void CXTPPropertyGrid::MoveFocus(int /*nStop*/, BOOL /*bForward*/)
{
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->SetFocus();
}

void CXTPPropertyGrid::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr || m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int nSplitter = m_pPaintManager->m_nSplitterHeight;
    if (m_bHelpVisible)
        rc.bottom -= m_pPaintManager->m_nHelpHeight + nSplitter;
    if (IsVerbsVisible())
        rc.bottom -= m_pPaintManager->m_nVerbsHeight + nSplitter;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    m_pView->MoveWindow(&rc);
    Invalidate(FALSE);
}

void CXTPPropertyGrid::OnPaint()
{
    CPaintDC dc(this);
    m_pPaintManager->PaintPanels(&dc);
}

BOOL CXTPPropertyGrid::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTPPropertyGrid::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CXTPPropertyGrid::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    m_pPaintManager->RefreshMetrics();
    Invalidate(FALSE);
}
