/*
 * Runs a press on a grouped button from start to end: the press starts a timer, the timer opens
 * the fly-out, moves are passed on to it, and the release takes over its highlighted tool.
 * m_nPressedIndex and m_nGroupToolBar carry the press from one handler to the next. The fly-out
 * belongs to this toolbar and is deleted on release, on destruction and before another opens.
 */
#include "controls/CFOToolBar.h"

#include <commctrl.h>

#include "controls/CFlyout.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"

BEGIN_MESSAGE_MAP(CFOToolBar, CToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFOToolBar::~CFOToolBar()
{
    DeleteFlyout();
}

void CFOToolBar::AddGroup(UINT nCommandId, UINT nToolBarId)
{
    m_arrGroups.Add(GROUP{nCommandId, nToolBarId});
}

UINT CFOToolBar::FindGroup(UINT nCommandId) const
{
    for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i) {
        if (m_arrGroups[i].nCommandId == nCommandId)
            return m_arrGroups[i].nToolBarId;
    }
    return 0;
}

void CFOToolBar::DeleteFlyout()
{
    delete m_pFlyout;
    m_pFlyout = nullptr;
}

void CFOToolBar::OnDestroy()
{
    KillTimer(kTimerFlyout);
    DeleteFlyout();
    CToolBar::OnDestroy();
}

void CFOToolBar::OnLButtonDown(UINT, CPoint point)
{
    // Lets the toolbar control handle the original message before the group logic looks at the
    // button.
    Default();
    POINT pt = point;
    m_nPressedIndex = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    // TB_HITTEST gives a negative number for separators and for points outside the buttons.
    if (m_nPressedIndex < 0)
        return;
    m_nGroupToolBar = FindGroup(GetItemID(m_nPressedIndex));
    if (m_nGroupToolBar == 0)
        return;
    CRect rcButton;
    GetItemRect(m_nPressedIndex, &rcButton);
    // In a button whose right edge is 23 and bottom edge 22, the corner begins beyond x = 13 and y
    // = 12.
    const BOOL bCorner = point.x > rcButton.right - kCornerSize && point.y > rcButton.bottom - kCornerSize;
    SetTimer(kTimerFlyout, bCorner ? kCornerDelay : kHoldDelay);
}

void CFOToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerFlyout) {
        CToolBar::OnTimer(nIDEvent);
        return;
    }
    OpenFlyout();
}

void CFOToolBar::OpenFlyout()
{
    DeleteFlyout();
    // A window timer repeats, so it is stopped here to open the fly-out once per press.
    KillTimer(kTimerFlyout);
    CWnd* pMainWnd = AfxGetMainWnd();
    CFrameWnd* pFrame = pMainWnd != nullptr ? pMainWnd->AsFrameWnd() : nullptr;
    if (pFrame == nullptr || m_nPressedIndex < 0)
        return;
    m_pFlyout = new CFlyout(this);
    if (!m_pFlyout->CreateEx(pFrame, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC, CRect(0, 0, 0, 0),
                             AFX_IDW_TOOLBAR) ||
        !m_pFlyout->LoadToolBar(m_nGroupToolBar)) {
        // A fly-out that was created but could not load its buttons is discarded as well, so
        // m_pFlyout is either null or fully loaded after this method.
        DeleteFlyout();
        return;
    }
    CRect rcButton;
    GetItemRect(m_nPressedIndex, &rcButton);
    ClientToScreen(&rcButton);
    // A floating or horizontal bar opens the fly-out below the button, a vertical one to its
    // right.
    const BOOL bBelow = IsFloating() || (GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    const CPoint point = bBelow ? CPoint(rcButton.left - 2, rcButton.bottom) : CPoint(rcButton.right, rcButton.top - 2);
    m_pFlyout->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->FloatControlBar(m_pFlyout, point);
    m_pFlyout->SetFocus();
}

void CFOToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    if (m_pFlyout == nullptr || m_pFlyout->GetSafeHwnd() == nullptr)
        return;
    m_pFlyout->SetFocus();
    // The point is relative to this bar; it goes through screen coordinates to become relative to
    // the fly-out, which can then highlight the tool under the pointer.
    CPoint pt = point;
    ClientToScreen(&pt);
    m_pFlyout->ScreenToClient(&pt);
    m_pFlyout->SendMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(pt.x, pt.y));
}

void CFOToolBar::OnLButtonUp(UINT, CPoint)
{
    // Runs first, so the button already has its new command when the control processes the
    // release.
    EndPress();
    Default();
}

void CFOToolBar::EndPress()
{
    KillTimer(kTimerFlyout);
    // Without a fly-out, or with no tool highlighted, -1 skips the exchange and the press ends as
    // an ordinary click.
    const int nHot = m_pFlyout != nullptr ? m_pFlyout->GetHotIndex() : -1;
    const int nCount = GetCount();
    if (nHot >= 0 && m_nPressedIndex >= 0 && nCount > 0) {
        const int n = m_nPressedIndex < nCount ? m_nPressedIndex : nCount - 1;
        // Separators have no image, so the image index is the button index less the separators
        // before it. With a button, a separator and a button, index 2 gives image 1.
        int j = n;
        for (int i = 0; i < n; ++i) {
            if (GetItemID(i) == ID_SEPARATOR)
                --j;
        }
        const UINT nOldCommand = GetItemID(n);
        const UINT nNewCommand = m_pFlyout->GetItemID(nHot);
        TakeImage(nHot, j);
        SendMessage(TB_SETCMDID, static_cast<WPARAM>(n), static_cast<LPARAM>(nNewCommand));
        // The group follows the button to its new command; otherwise FindGroup would no longer
        // find it at the next press.
        for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i) {
            if (m_arrGroups[i].nCommandId == nOldCommand)
                m_arrGroups[i].nCommandId = nNewCommand;
        }
        Invalidate();
        // Posted, so the command runs after the fly-out is gone and this handler has returned.
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->PostMessage(WM_COMMAND, nNewCommand, 0);
    }
    DeleteFlyout();
}

void CFOToolBar::TakeImage(int nFlyoutImage, int j)
{
    HIMAGELIST hSource = reinterpret_cast<HIMAGELIST>(m_pFlyout->SendMessage(TB_GETIMAGELIST));
    HIMAGELIST hTarget = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST));
    if (hSource == nullptr || hTarget == nullptr || j < 0 || j >= ImageList_GetImageCount(hTarget))
        return;
    HICON hIcon = ImageList_GetIcon(hSource, nFlyoutImage, ILD_NORMAL);
    if (hIcon == nullptr)
        return;
    ICONINFO info = {};
    if (::GetIconInfo(hIcon, &info)) {
        int w = 0;
        int h = 0;
        // The mark is placed by the target's image size: for 16 x 16 its corners are (12, 15),
        // (15, 15) and (15, 12).
        ImageList_GetIconSize(hTarget, &w, &h);
        // The corner mark, black and opaque in image and mask alike.
        const POINT triangle[3] = {{w - 4, h - 1}, {w - 1, h - 1}, {w - 1, h - 4}};
        HDC hDC = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOldPen = ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
        HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(BLACK_BRUSH));
        for (HBITMAP hbm : {info.hbmColor, info.hbmMask}) {
            if (hbm == nullptr)
                continue;
            // Each bitmap is selected out again after drawing, as ImageList_Replace needs bitmaps
            // that are in no device context.
            HGDIOBJ hOld = ::SelectObject(hDC, hbm);
            ::Polygon(hDC, triangle, 3);
            ::SelectObject(hDC, hOld);
        }
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
        ::DeleteDC(hDC);
        ImageList_Replace(hTarget, j, info.hbmColor, info.hbmMask);
        // GetIconInfo hands out copies of both bitmaps that the caller must delete, separately
        // from the icon.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    ::DestroyIcon(hIcon);
}
