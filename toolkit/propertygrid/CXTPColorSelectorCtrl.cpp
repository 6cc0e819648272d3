/*
 * Shows a set of colour cells and reports the user's choice to listening windows. Create sizes the
 * window through the theme, and OnCreate has the theme fill m_arrCells, whose order gives each
 * cell its index. Mouse and keyboard handlers move m_nHotCell over these indices and pass the
 * chosen one to the virtual EndSelection, which turns it into a message and a colour. Drawing and
 * layout are left to the theme object, and without one the control stays empty. The list of recent
 * colours and its title are shared by all selectors in the process.
 */
#include "toolkit/propertygrid/CXTPColorSelectorCtrl.h"

#include <new>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2003.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2013.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOfficeXP.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeResource.h"
#include "toolkit/propertygrid/CXTPControlTheme.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CXTPColorSelectorCtrl, CWnd)

namespace {

// Used unless xtpSelectorExtended is set. XTP_IDS_CLR_BLACK is also the first string id of the
// extended table.
const DAV_PICK_BUTTON kStandard16[] = {
    {RGB(0, 0, 0), XTP_IDS_CLR_BLACK, L"Black"},       {RGB(128, 128, 128), XTP_IDS_CLR_GRAY, L"Gray"},
    {RGB(128, 0, 0), XTP_IDS_CLR_MAROON, L"Maroon"},   {RGB(128, 128, 0), XTP_IDS_CLR_OLIVE, L"Olive"},
    {RGB(0, 128, 0), XTP_IDS_CLR_GREEN, L"Green"},     {RGB(0, 128, 128), XTP_IDS_CLR_TEAL, L"Teal"},
    {RGB(0, 0, 128), XTP_IDS_CLR_NAVY, L"Navy"},       {RGB(128, 0, 128), XTP_IDS_CLR_PURPLE, L"Purple"},
    {RGB(255, 255, 255), XTP_IDS_CLR_WHITE, L"White"}, {RGB(192, 192, 192), XTP_IDS_CLR_SILVER, L"Silver"},
    {RGB(255, 0, 0), XTP_IDS_CLR_RED, L"Red"},         {RGB(255, 255, 0), XTP_IDS_CLR_YELLOW, L"Yellow"},
    {RGB(0, 255, 0), XTP_IDS_CLR_LIME, L"Lime"},       {RGB(0, 255, 255), XTP_IDS_CLR_AQUA, L"Aqua"},
    {RGB(0, 0, 255), XTP_IDS_CLR_BLUE, L"Blue"},       {RGB(255, 0, 255), XTP_IDS_CLR_FUCHSIA, L"Fuchsia"},
};

// The extended table; string ids follow the order from 9900.
const COLORREF kExtended40[] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};

// Built on the first call and not changed afterwards, so pointers into it stay valid. The string
// id is the first id plus the position: entry 9, RGB(255, 102, 0), gets XTP_IDS_CLR_BLACK + 9.
// Reordering kExtended40 would therefore give colours the wrong names.
const std::vector<DAV_PICK_BUTTON>& Extended40()
{
    static const std::vector<DAV_PICK_BUTTON> table = [] {
        std::vector<DAV_PICK_BUTTON> entries(40);
        for (int i = 0; i < 40; i++) {
            entries[static_cast<size_t>(i)].clr = kExtended40[i];
            entries[static_cast<size_t>(i)].nIDName = XTP_IDS_CLR_BLACK + static_cast<UINT>(i);
            entries[static_cast<size_t>(i)].szName[0] = 0;
        }
        return entries;
    }();
    return table;
}

// Gives null when memory runs out instead of throwing; the users of m_pTheme test for that.
template <class Theme>
CXTPColorSelectorCtrlTheme* MakeTheme()
{
    return new (std::nothrow) Theme;
}

BOOL TableHas(const DAV_PICK_BUTTON* pTable, int nCount, COLORREF clr)
{
    for (int i = 0; i < nCount; i++) {
        if (pTable[i].clr == clr)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(CXTPColorSelectorCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCHITTEST()
    ON_WM_SETFOCUS()
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMessage)
    ON_MESSAGE(CXTPControlTheme::kMsgSetControlTheme, OnSetControlTheme)
END_MESSAGE_MAP()

CXTPColorSelectorCtrl::CXTPColorSelectorCtrl()
{
    SetTheme(CXTPControlTheme::xtpControlThemeDefault);
}

CXTPColorSelectorCtrl::~CXTPColorSelectorCtrl()
{
    // The window goes first because its message handlers still use the cells and the theme.
    // Overrides in derived classes no longer run at this point, so a class that needs them must
    // destroy the window in its own destructor, as CXTPColorPopup does.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    DeleteCells();
    CXTPControlTheme::Replace(m_pTheme, nullptr);
    m_arrThemeColors.clear();
    m_arrStandardColors.clear();
    m_arrListeners.clear();
}

const DAV_PICK_BUTTON* CXTPColorSelectorCtrl::GetBuiltInTable(BOOL bExtended, int& nCount)
{
    if (bExtended) {
        nCount = static_cast<int>(Extended40().size());
        return Extended40().data();
    }
    nCount = static_cast<int>(std::size(kStandard16));
    return kStandard16;
}

// One list for the whole process, oldest colour first. EndSelection adds to it after the colour
// dialog is accepted.
std::vector<COLORREF>& CXTPColorSelectorCtrl::GetRecentColors()
{
    static std::vector<COLORREF> s_arrRecent;
    return s_arrRecent;
}

CString& CXTPColorSelectorCtrl::GetRecentTitle()
{
    static CString s_strTitle;
    return s_strTitle;
}

BOOL CXTPColorSelectorCtrl::Create(CRect rect, CWnd* pParentWnd, DWORD dwStyle, COLORREF clrCurrent,
                                   COLORREF clrDefault)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pParentWnd = pParentWnd;
    m_arrListeners.push_back(pParentWnd->GetSafeHwnd());
    m_dwStyle = dwStyle;
    m_clrCurrent = clrCurrent;
    m_clrDefault = clrDefault;
    // Titles are loaded only while empty, so those set by the caller before Create are kept.
    if (m_strThemeColorsTitle.IsEmpty())
        DAVGetResourceManager()->LoadString(m_strThemeColorsTitle, XTP_IDS_THEME_COLORS);
    if (m_strStandardColorsTitle.IsEmpty())
        DAVGetResourceManager()->LoadString(m_strStandardColorsTitle, XTP_IDS_STANDARD_COLORS);
    if (GetRecentTitle().IsEmpty())
        DAVGetResourceManager()->LoadString(GetRecentTitle(), XTP_IDS_RECENT_COLORS);

    const CSize size = CalcSize();
    // For a popup, rect is the anchor. With rect 100,200 to 180,222 and a size of 150 by 120, the
    // window spans 100,222 to 250,342, or starts at 180 - 150 = 30 and ends at 180 when
    // right-aligned. Otherwise only the top left corner of rect counts, giving 100,200 to 250,320.
    m_rcWindow = rect;
    if (m_dwStyle & xtpSelectorPopup) {
        if (m_dwStyle & xtpSelectorRightAlign)
            m_rcWindow.left = rect.right - size.cx;
        else
            m_rcWindow.right = rect.left + size.cx;
        m_rcWindow.top = rect.bottom;
        m_rcWindow.bottom = rect.bottom + size.cy;
    } else {
        m_rcWindow.right = rect.left + size.cx;
        m_rcWindow.bottom = rect.top + size.cy;
    }
    // The class has no background brush, as Paint covers the whole client area.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, lpszClass, nullptr, WS_CHILD, m_rcWindow, pParentWnd, 0))
        return FALSE;
    // The window is created hidden. A popup shows itself from its own OnCreate, once it has been
    // placed.
    if (!(m_dwStyle & xtpSelectorPopup) && (m_dwStyle & xtpSelectorShow))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CXTPColorSelectorCtrl::SetTheme(int nTheme)
{
    CXTPColorSelectorCtrlTheme* pTheme = nullptr;
    switch (nTheme) {
    case CXTPControlTheme::xtpControlThemeOfficeXP:
        pTheme = MakeTheme<CXTPColorSelectorCtrlThemeOfficeXP>();
        break;
    case CXTPControlTheme::xtpControlThemeOffice2003:
        pTheme = MakeTheme<CXTPColorSelectorCtrlThemeOffice2003>();
        break;
    case CXTPControlTheme::xtpControlThemeResource:
        pTheme = MakeTheme<CXTPColorSelectorCtrlThemeResource>();
        break;
    case CXTPControlTheme::xtpControlThemeOffice2013:
        pTheme = MakeTheme<CXTPColorSelectorCtrlThemeOffice2013>();
        break;
    default:
        pTheme = MakeTheme<CXTPColorSelectorCtrlTheme>();
        break;
    }
    return SetTheme(pTheme);
}

// The selector keeps the theme until the next SetTheme or its destructor replaces it. Returns
// FALSE when the control is left without one.
BOOL CXTPColorSelectorCtrl::SetTheme(CXTPColorSelectorCtrlTheme* pTheme)
{
    CXTPControlTheme::Replace(m_pTheme, pTheme);
    RefreshMetrics();
    return m_pTheme != nullptr;
}

BOOL CXTPColorSelectorCtrl::SetThemeColors(const DAV_PICK_BUTTON* pColors, int nCount, int nColumns, LPCTSTR lpszTitle)
{
    // A null pointer or a count of zero or less gives an empty range, which clears the table and
    // makes the result FALSE. The colours are copied, so the caller's array may go away. Cells
    // already built are not changed here, so call this before Create.
    m_arrThemeColors.assign(pColors, pColors + (pColors != nullptr && nCount > 0 ? nCount : 0));
    if (lpszTitle != nullptr)
        m_strThemeColorsTitle = lpszTitle;
    m_nColumns = nColumns;
    return !m_arrThemeColors.empty();
}

BOOL CXTPColorSelectorCtrl::SetStandardColors(const DAV_PICK_BUTTON* pColors, int nCount, int nColumns,
                                              LPCTSTR lpszTitle)
{
    m_arrStandardColors.assign(pColors, pColors + (pColors != nullptr && nCount > 0 ? nCount : 0));
    if (lpszTitle != nullptr)
        m_strStandardColorsTitle = lpszTitle;
    // The column count is shared with SetThemeColors, so the later of the two calls decides it for
    // both tables.
    m_nColumns = nColumns;
    return !m_arrStandardColors.empty();
}

CSize CXTPColorSelectorCtrl::CalcSize()
{
    return m_pTheme != nullptr ? m_pTheme->CalcSize(this) : CSize(0, 0);
}

void CXTPColorSelectorCtrl::RefreshMetrics()
{
    if (m_pTheme != nullptr)
        m_pTheme->RefreshMetrics();
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

BOOL CXTPColorSelectorCtrl::ModifySelectorStyle(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwOld = m_dwStyle;
    // Removal comes before adding, so a bit given in both ends up set. Style 0x6 with 0x2 removed
    // and 0x1 added becomes 0x5.
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    return dwOld != m_dwStyle;
}

BOOL CXTPColorSelectorCtrl::IsColorDialogOpen() const
{
    return m_pColorDialog != nullptr && ::IsWindow(m_pColorDialog->GetSafeHwnd());
}

CXTPColorSelectorCtrl::COLOR_CELL* CXTPColorSelectorCtrl::FindCell(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCellCount())
        return nullptr;
    return m_arrCells[static_cast<size_t>(nIndex)];
}

void CXTPColorSelectorCtrl::SetHotCell(COLOR_CELL* pCell)
{
    m_nHotCell = pCell != nullptr ? pCell->nIndex : -1;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Brings any index into range, which lets the arrow keys pass plain sums. A negative index means
// the automatic cell, or the last cell if there is no automatic one. With no cells nLast is -1,
// FindCell returns null and nothing is hot.
void CXTPColorSelectorCtrl::SelectCellByIndex(int nIndex)
{
    const int nLast = GetCellCount() - 1;
    if (nIndex < 0)
        nIndex = (m_dwStyle & xtpSelectorNoAutomatic) ? nLast : 0;
    if (nIndex > nLast)
        nIndex = nLast;
    SetHotCell(FindCell(nIndex));
}

// Building the cells.

void CXTPColorSelectorCtrl::AddCell(COLOR_CELL* pCell, LPCTSTR lpszTip)
{
    // The list owns the cell from here on and DeleteCells frees it. The cell's rectangle must
    // already be set, because the tooltip copies it as the tool's area. Tool ids are the index
    // plus one, so that none is zero.
    pCell->nIndex = GetCellCount();
    m_arrCells.push_back(pCell);
    if (lpszTip != nullptr && *lpszTip != 0 && m_wndToolTip.GetSafeHwnd() != nullptr)
        m_wndToolTip.AddTool(this, lpszTip, pCell->rect, static_cast<UINT_PTR>(pCell->nIndex) + 1);
    if (pCell->dwKind == xtpCellColor && !m_bCheckedFound && pCell->clr == m_clrCurrent)
        pCell->bChecked = TRUE;
    // Only the first checked cell keeps its mark. A current colour found in both the theme and the
    // standard table is thus checked once, in the table added first.
    if (pCell->bChecked && !m_bCheckedFound) {
        m_bCheckedFound = TRUE;
        SelectCellByIndex(pCell->nIndex);
    } else if (pCell->bChecked) {
        pCell->bChecked = FALSE;
    }
}

void CXTPColorSelectorCtrl::BuildCells()
{
    DeleteCells();
    m_bCheckedFound = FALSE;
    if (m_pTheme == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    int y = rcClient.top;
    // This order is relied on elsewhere: the automatic cell has to be index 0 and the More Colors
    // cell the last one, as EndSelection and OnKeyDown recognise them by position alone.
    m_pTheme->AddAutomaticCell(this, y);
    m_pTheme->AddColorCells(this, y);
    m_pTheme->AddRecentCells(this, y);
    m_pTheme->AddMoreColorsCell(this, y);
}

void CXTPColorSelectorCtrl::DeleteCells()
{
    for (COLOR_CELL* pCell : m_arrCells)
        delete pCell;
    m_arrCells.clear();
}

BOOL CXTPColorSelectorCtrl::IsColorInLists(COLORREF clr) const
{
    if (TableHas(m_arrThemeColors.data(), static_cast<int>(m_arrThemeColors.size()), clr) ||
        TableHas(m_arrStandardColors.data(), static_cast<int>(m_arrStandardColors.size()), clr))
        return TRUE;
    if (m_dwStyle & xtpSelectorRecent) {
        for (COLORREF clrRecent : GetRecentColors()) {
            if (clrRecent == clr)
                return TRUE;
        }
    }
    // The built-in table is searched even when the caller has supplied tables of its own.
    int nCount = 0;
    const DAV_PICK_BUTTON* pTable = GetBuiltInTable((m_dwStyle & xtpSelectorExtended) != 0, nCount);
    return TableHas(pTable, nCount, clr);
}

// Ending a choice.

void CXTPColorSelectorCtrl::Notify(UINT nMessage, COLORREF clr, LPARAM lExtra)
{
    // The handlers run inside SendMessage and may change the list or destroy the selector, so the
    // loop works on a copy and uses no members. Each handle is tested just before use because an
    // earlier listener may have destroyed it.
    const std::vector<HWND> arrListeners = m_arrListeners;
    for (HWND hWnd : arrListeners) {
        if (::IsWindow(hWnd))
            ::SendMessageW(hWnd, nMessage, static_cast<WPARAM>(clr), lExtra);
    }
}

// Mouse and keyboard input come through this virtual form, which lets the popup add its owner data
// and close itself.
void CXTPColorSelectorCtrl::EndSelection(int nIndex)
{
    EndSelection(nIndex, 0);
}

// The More Colors test comes first because that cell is known only by being last. Index -1
// cancels, and index 0 is the automatic choice unless the style rules that out. Other indices
// without a cell are ignored without a message. m_clrCurrent is not updated here; taking over the
// new colour is up to the listener.
void CXTPColorSelectorCtrl::EndSelection(int nIndex, LPARAM lExtra)
{
    const int nLast = GetCellCount() - 1;
    if (nIndex >= 0 && nIndex == nLast && (m_dwStyle & xtpSelectorMoreColors)) {
        CXTPColorDialog dlg(m_clrCurrent, m_clrCurrent, m_dwStyle & 0x700, m_pParentWnd);
        // While this pointer is set and the dialog has a window, the input handlers ignore the
        // mouse and keyboard. It points to a local, so it must be cleared before the function
        // returns.
        m_pColorDialog = &dlg;
        const INT_PTR nResult = dlg.DoModal();
        const COLORREF clrNew = dlg.GetColor();
        m_pColorDialog = nullptr;
        if (nResult == IDOK) {
            std::vector<COLORREF>& arrRecent = GetRecentColors();
            // Makes room by dropping the oldest colours: with 8 columns and 8 stored colours one
            // goes, and the new one brings the list back to 8. The test for an empty list ends the
            // loop when m_nColumns is zero or negative.
            while (static_cast<int>(arrRecent.size()) >= m_nColumns && !arrRecent.empty())
                arrRecent.erase(arrRecent.begin());
            if (!IsColorInLists(clrNew))
                arrRecent.push_back(clrNew);
            Notify(clrNew == m_clrCurrent ? kMsgSelEndSame : kMsgSelEndChanged, clrNew, lExtra);
        } else {
            Notify(kMsgSelCancel, m_clrCurrent, lExtra);
        }
        return;
    }
    if (nIndex == -1) {
        Notify(kMsgSelCancel, m_clrCurrent, lExtra);
        return;
    }
    if (nIndex == 0 && !(m_dwStyle & xtpSelectorNoAutomatic)) {
        // In this style the first cell stands for no colour at all, reported as -1 rather than as
        // the default colour.
        if (m_dwStyle & xtpSelectorNoFill)
            Notify(kMsgSelNoFill, COLORREF(-1), lExtra);
        else
            Notify(m_clrDefault == m_clrCurrent ? kMsgSelEndSame : kMsgSelEndChanged, m_clrDefault, lExtra);
        return;
    }
    const COLOR_CELL* pCell = FindCell(nIndex);
    if (pCell == nullptr)
        return;
    Notify(pCell->clr == m_clrCurrent ? kMsgSelEndSame : kMsgSelEndChanged, pCell->clr, lExtra);
}

// Messages.

LRESULT CXTPColorSelectorCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tooltip has to see the mouse messages to know when to appear. It has no window before
    // OnCreate or after OnDestroy, hence the handle test.
    if (m_wndToolTip.GetSafeHwnd() != nullptr && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        MSG msg = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
        m_wndToolTip.RelayEvent(&msg);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

int CXTPColorSelectorCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The tooltip must exist before BuildCells, since AddCell registers a tip only if the tooltip
    // has a window. A failure here costs the tips but not the control.
    if (m_wndToolTip.Create(this))
        m_wndToolTip.Activate(TRUE);
    BuildCells();
    // Adding the checked cell made it hot; this clears the highlight so that the control opens
    // with only the check mark.
    m_nHotCell = -1;
    return 0;
}

void CXTPColorSelectorCtrl::OnDestroy()
{
    if (m_wndToolTip.GetSafeHwnd() != nullptr)
        m_wndToolTip.DestroyWindow();
    CWnd::OnDestroy();
}

void CXTPColorSelectorCtrl::Paint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_pTheme == nullptr)
        return;
    m_pTheme->DrawBackground(pDC, rcClient);
    m_pTheme->Draw(pDC, this);
}

void CXTPColorSelectorCtrl::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Declared after dcPaint and so destroyed before it, while the paint DC is still valid.
    CXTPBufferDC dc(dcPaint.m_hDC, rcClient);
    Paint(&dc);
}

LRESULT CXTPColorSelectorCtrl::OnPrintClientMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

BOOL CXTPColorSelectorCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTPColorSelectorCtrl::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // Windows also sends this message when the mouse has not moved. Skipping a repeated point
    // keeps such a message from undoing a highlight set by the keyboard.
    if (IsColorDialogOpen() || point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;
    for (COLOR_CELL* pCell : m_arrCells) {
        if (pCell->rect.PtInRect(point)) {
            if (m_nHotCell != pCell->nIndex)
                SetHotCell(pCell);
            // A leave request is used up once it fires, so it is renewed on every move over a
            // cell.
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            return;
        }
    }
    if (m_nHotCell != -1)
        SetHotCell(nullptr);
}

void CXTPColorSelectorCtrl::OnMouseLeave()
{
    if (IsColorDialogOpen())
        return;
    m_nHotCell = -1;
    m_nPressedCell = -1;
    // An impossible last point makes the next move count, even if the mouse returns to the same
    // spot. Forgetting the pressed cell means a later release chooses nothing.
    m_ptLastMouse = CPoint(-1, -1);
    Invalidate(FALSE);
}

void CXTPColorSelectorCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (IsColorDialogOpen())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point))
        return;
    m_nPressedCell = m_nHotCell;
    Invalidate(FALSE);
}

void CXTPColorSelectorCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (IsColorDialogOpen())
        return;
    // The state is copied and reset first because EndSelection may delete a self-deleting popup;
    // nothing may follow that call. A choice needs press and release on the same cell.
    const int nPressed = m_nPressedCell, nHot = m_nHotCell;
    m_nPressedCell = -1;
    m_nHotCell = -1;
    Invalidate(FALSE);
    if (nHot != -1 && nHot == nPressed)
        EndSelection(nHot);
}

// Example with 8 columns, the automatic cell at 0, colours at 1 to 16 and More Colors at 17: Up
// from 12 gives 4, and Up again gives -4, which SelectCellByIndex turns into 0. Down from 12 gives
// 20, cut to 17, and Down from there wraps to 0. Enter or Space with no hot cell passes -1 and so
// cancels.
void CXTPColorSelectorCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsColorDialogOpen())
        return;
    const int nLast = GetCellCount() - 1;
    const int nHot = m_nHotCell;
    int nNext = nHot;
    switch (nChar) {
    case VK_RETURN:
    case VK_SPACE:
        EndSelection(nHot);
        return;
    case VK_ESCAPE:
        EndSelection(-1);
        return;
    case VK_LEFT:
        nNext = nHot == -1 ? nLast : (nHot == 0 ? nLast : nHot - 1);
        break;
    case VK_RIGHT:
        nNext = nHot == -1 ? 0 : (nHot >= nLast ? 0 : nHot + 1);
        break;
    case VK_UP:
        if (nHot == -1 || nHot == 0)
            nNext = nLast;
        else if (nHot == nLast)
            nNext = (m_dwStyle & xtpSelectorMoreColors) ? nLast - 1 : nLast - m_nColumns;
        else
            nNext = nHot - m_nColumns;
        break;
    case VK_DOWN:
        if (nHot == -1)
            nNext = 0;
        else if (nHot == 0 && !(m_dwStyle & xtpSelectorNoAutomatic))
            nNext = 1;
        else if (nHot == nLast)
            nNext = 0;
        else
            nNext = nHot + m_nColumns;
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    m_nHotCell = nNext;
    SelectCellByIndex(m_nHotCell);
}

int CXTPColorSelectorCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // A click on a popup is still delivered, but does not activate it, so the owner's window stays
    // active.
    if (GetStyle() & WS_POPUP)
        return MA_NOACTIVATE;
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

LRESULT CXTPColorSelectorCtrl::OnNcHitTest(CPoint point)
{
    // Hit tests precede mouse messages, so the tip is raised above the selector before it is
    // needed.
    if (m_wndToolTip.GetSafeHwnd() != nullptr)
        m_wndToolTip.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return CWnd::OnNcHitTest(point);
}

void CXTPColorSelectorCtrl::OnSetFocus(CWnd* pOldWnd)
{
    // While the modal dialog is open, focus given to the selector is handed on to it.
    if (IsColorDialogOpen()) {
        m_pColorDialog->SetFocus();
        return;
    }
    CWnd::OnSetFocus(pOldWnd);
}

void CXTPColorSelectorCtrl::OnSettingChange(UINT /*uFlags*/, LPCTSTR /*lpszSection*/)
{
    RefreshMetrics();
}

void CXTPColorSelectorCtrl::OnSysColorChange()
{
    RefreshMetrics();
}

// The theme id comes in wParam; an id that SetTheme does not list selects the default theme.
LRESULT CXTPColorSelectorCtrl::OnSetControlTheme(WPARAM wParam, LPARAM /*lParam*/)
{
    SetTheme(static_cast<int>(wParam));
    return 0;
}
