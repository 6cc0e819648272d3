/*
 * Turns a combo box into a temporary editor over a cell, from creation in the constructor to
 * deletion in PostNcDestroy. The keys and the closing list only move the focus to the parent;
 * OnKillFocus then does the real ending, posting the close and reporting the selection. For that
 * reason m_bCancelled has to be set before the focus moves. Drawing is shared: the system paints
 * the field, and OnPaint then covers the border and the button.
 */
#include "controls/CInPlaceComboBox.h"

#include "controls/ControlMessages.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

BEGIN_MESSAGE_MAP(CInPlaceComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CInPlaceComboBox::CInPlaceComboBox(CWnd* pParent, const CRect& rect, const CStringArray& items, int nSelect)
{
    m_brBack.CreateSolidBrush(m_clrBack);
    m_nButtonWidth = ::GetSystemMetrics(SM_CXVSCROLL) + 1;

    // The height given to a drop-down combo box at creation includes its open list, so a cell 20
    // pixels high asks for 220.
    CRect rcWindow(rect);
    rcWindow.bottom += kListHeight;
    if (!Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, rcWindow, pParent, kControlId))
        return;
    // Set only once creation has succeeded: a failed creation can still reach PostNcDestroy, which
    // would then delete the object inside its own constructor.
    m_bAutoDelete = true;
    ModifyStyle(WS_BORDER, 0);
    ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 0);

    // Without a sort style AddString appends, so list indexes equal array indexes. An nSelect
    // outside the array leaves -1, which selects nothing.
    int nSelection = -1;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        AddString(items[i]);
        if (i == nSelect)
            nSelection = static_cast<int>(i);
    }
    LOGFONT lf = DAVGetNonClientMetrics().lfMenuFont;
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    // The control uses this font without owning it, so the font is a member and lives as long as
    // the window.
    m_font.CreateFontIndirect(&lf);
    SetFont(&m_font, TRUE);

    SetCurSel(nSelection);
    ShowWindow(SW_SHOWNORMAL);
    ShowDropDown(TRUE);
    SetFocus();
}

CInPlaceComboBox::~CInPlaceComboBox() = default;

void CInPlaceComboBox::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CInPlaceComboBox::FocusParent()
{
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
}

BOOL CInPlaceComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN) {
            FocusParent();
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE) {
            // Must come before FocusParent: moving the focus runs OnKillFocus before the call
            // returns, and that reads the flag.
            m_bCancelled = TRUE;
            FocusParent();
            return TRUE;
        }
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

int CInPlaceComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This runs inside Create, before the constructor adds the items; the parent's font serves
    // only until the constructor sets m_font.
    if (CWnd* pParent = GetParent())
        SetFont(pParent->GetFont(), TRUE);
    SetWindowText(m_strInitial);
    SetFocus();
    return 0;
}

void CInPlaceComboBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE) {
        m_bCancelled = TRUE;
        FocusParent();
    } else if (nChar == VK_RETURN) {
        FocusParent();
    } else {
        CComboBox::OnChar(nChar, nRepCnt, nFlags);
    }
}

void CInPlaceComboBox::OnCloseUp()
{
    // Choosing an entry with the mouse ends the editor.
    FocusParent();
}

void CInPlaceComboBox::OnKillFocus(CWnd* pNewWnd)
{
    // Posted rather than sent, so the window still exists while the selection is read and the
    // parent is told.
    PostMessage(WM_CLOSE);
    const int nSelection = GetCurSel();
    const bool bReport = !m_bCancelled;
    CWnd* pParent = GetParent();
    CComboBox::OnKillFocus(pNewWnd);
    // The parent may end this editor while it handles the report: nothing follows it.
    if (bReport && pParent != nullptr)
        pParent->SendMessage(WM_INPLACE_LIST_END, 0, static_cast<LPARAM>(nSelection));
}

BOOL CInPlaceComboBox::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

HBRUSH CInPlaceComboBox::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor <= CTLCOLOR_LISTBOX) {
        pDC->SetBkColor(m_clrBack);
        pDC->SetTextColor(RGB(0, 0, 0));
        return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
    }
    return hbr;
}

BOOL CInPlaceComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CTLCOLOR || message == WM_CTLCOLOREDIT) {
        HDC hDC = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(hDC, RGB(0, 0, 0));
        ::SetBkColor(hDC, m_clrBack);
        if (pResult != nullptr)
            *pResult = reinterpret_cast<LRESULT>(m_brBack.GetSafeHandle());
        return TRUE;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

// The pointer's position decides first: with the list open but the pointer outside the control,
// the state is still stateNormal.
int CInPlaceComboBox::GetFrameState() const
{
    POINT ptCursor = {};
    ::GetCursorPos(&ptCursor);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(ptCursor))
        return stateNormal;
    return GetDroppedState() ? stateDropped : stateHot;
}

void CInPlaceComboBox::OnPaint()
{
    // The system's own painting has to come first. It also validates the update region, so the
    // drawing below uses a client DC and goes on top.
    Default();
    CClientDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Only the border ring and the button are ours; the system keeps the field.
    CRect rcField(rcClient);
    // With an edge of 2, a border of 1 and a thumb of 17, a 100 x 22 client leaves the field from
    // 3 to 80 across and 3 to 19 down. Excluding it from the clip keeps the fills below off the
    // system's text.
    rcField.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    rcField.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    rcField.right -= ::GetSystemMetrics(SM_CXHTHUMB);
    dc.ExcludeClipRect(&rcField);

    CXTPBufferDC buffer(dc.m_hDC, rcClient);
    buffer.FillSolidRect(&rcClient, m_clrBack);
    DrawFrame(&buffer, GetFrameState());
}

void CInPlaceComboBox::DrawFrame(CDC* pDC, int nState)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcInner(rcClient);
    rcInner.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));

    const BOOL bEnabled = IsWindowEnabled();
    COLORREF clrOutline;
    if (bEnabled) {
        pDC->FillSolidRect(&rcInner, m_clrBack);
        clrOutline = nState == stateNormal ? RGB(57, 69, 82) : RGB(0, 0, 0);
    } else {
        pDC->FillSolidRect(&rcInner, DAVGetColorManager()->GetColor(51));
        clrOutline = DAVGetColorManager()->GetColor(52);
    }
    pDC->Draw3dRect(&rcClient, clrOutline, clrOutline);

    CRect rcButton(rcInner);
    // With a 17-pixel scroll bar m_nButtonWidth is 18, so the button is 16 wide and the separator
    // line takes the column to its left.
    rcButton.left = rcButton.right - m_nButtonWidth + 2;
    pDC->FillSolidRect(&rcButton, nState == stateHot ? RGB(86, 152, 233) : RGB(132, 168, 199));
    {
        CXTPPenDC pen(pDC->m_hDC, RGB(57, 69, 82));
        pDC->MoveTo(rcButton.left - 1, rcButton.top);
        pDC->LineTo(rcButton.left - 1, rcButton.bottom);
    }

    COLORREF clrArrow = RGB(0, 0, 0);
    if (!bEnabled)
        clrArrow = RGB(190, 192, 199);
    else if (nState == stateNormal)
        clrArrow = RGB(255, 255, 255);
    const int x0 = (rcButton.left + rcButton.right - 4) / 2;
    const int y0 = (rcButton.top + rcButton.bottom - 2) / 2;
    // Three rows of 5, 3 and 1 pixels make a triangle pointing down. For a button from 80 to 96,
    // x0 is 86 and the tip falls on column 88.
    for (int i = 0; i < 3; ++i) {
        for (int x = x0 + i; x <= x0 + 4 - i; ++x)
            pDC->SetPixelV(x, y0 + i, clrArrow);
    }
}
