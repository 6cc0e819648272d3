/*
 * Highlights the tool under the mouse and reports the button release to the owning palette. Mouse
 * moves go through TrackHot, which compares the tool hit with m_nHotIndex; that index also tells
 * SetHot which button to uncheck. The owner gets the release in its own client coordinates and
 * asks this window for the chosen tool.
 */
#include "controls/CFlyout.h"

#include <commctrl.h>

#include "controls/CFOToolBar.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"

namespace {

// The command's string resource: its tip after the first line break, or
// the whole string when it has none.
CString ToolTip(UINT nId)
{
    // Zero-filled, so a missing string resource gives an empty tip.
    WCHAR szText[256] = {};
    ::LoadStringW(AfxGetResourceHandle(), nId, szText, 255);
    const CString strText = szText;
    const int nBreak = strText.Find(L'\n');
    // "Draws a line\nLine" gives "Line".
    return nBreak >= 0 ? strText.Mid(nBreak + 1) : strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CFlyout, CToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CFlyout::CFlyout(CFOToolBar* pOwner) : m_pOwner(pOwner)
{
    m_bubble.Create(AfxGetMainWnd());
    m_bubble.SetFontSize(10);
}

CFlyout::~CFlyout()
{
    if (m_bubble.GetSafeHwnd() != nullptr)
        m_bubble.DestroyWindow();
}

CSize CFlyout::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (IsFloating() && GetParent() != nullptr)
        GetParent()->ModifyStyle(WS_CAPTION, 0);
    return CToolBar::CalcDynamicLayout(nLength, nMode);
}

void CFlyout::ShowPrompt(UINT nId)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    CFrameWnd* pFrame = pMainWnd != nullptr ? pMainWnd->AsFrameWnd() : nullptr;
    if (pFrame == nullptr)
        return;
    if (nId != 0)
        pFrame->SetMessageText(nId);
    else
        pFrame->SetMessageText(L"");
}

void CFlyout::SetHot(int nIndex)
{
    // The toolbar checks buttons by command ID, so the index is translated first.
    if (m_nHotIndex >= 0)
        SendMessage(TB_CHECKBUTTON, GetItemID(m_nHotIndex), MAKELPARAM(FALSE, 0));
    m_nHotIndex = nIndex;
}

void CFlyout::TrackHot(CPoint point)
{
    POINT pt = point;
    // The hit test is negative over a separator or outside the buttons, else it is the button's
    // index.
    const int nHit = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    if (nHit < 0) {
        // Off the tools nothing stays chosen, so a release there changes nothing.
        SetHot(-1);
        ShowPrompt(0);
        return;
    }
    // Moves within one tool stop here, so the bubble is not shown again for each of them.
    if (nHit == m_nHotIndex)
        return;
    // The old button must be unchecked while m_nHotIndex still names it.
    SetHot(-1);
    ShowPrompt(0);
    if (nHit >= GetCount())
        return;
    m_nHotIndex = nHit;
    const UINT nId = GetItemID(nHit);
    SendMessage(TB_CHECKBUTTON, nId, MAKELPARAM(TRUE, 0));
    ShowPrompt(nId);
    m_bubble.ShowNow(ToolTip(nId));
}

void CFlyout::OnMouseMove(UINT, CPoint point)
{
    TrackHot(point);
}

void CFlyout::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The toolbar finishes its own handling of the release before the owner hears of it.
    Default();
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CPoint pt = point;
    // The point goes through screen coordinates, as the two windows have different origins; it can
    // be negative for the owner.
    ClientToScreen(&pt);
    m_pOwner->ScreenToClient(&pt);
    // Posted: the palette deletes this fly-out when it ends the press.
    m_pOwner->PostMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
}
