/*
 * Manages a row of toggle buttons inside one pane and turns mouse positions into switch indexes.
 * The switches lie side by side from the pane's left edge, so their rectangles come from adding up
 * nWidth, and hit testing, hover and clicks rely on those sums. Measuring and drawing share one
 * painter method, told apart by a null DC. A click is only reported to the bar; the checked state
 * changes through SetChecked.
 */
#include "toolkit/commandbars/CXTPStatusBarSwitchPane.h"

#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPStatusBarSwitchPane, CXTPStatusBarPane)

CXTPStatusBarSwitchPane::CXTPStatusBarSwitchPane()
{
    // The bar tracks the mouse over button panes only.
    m_bButton = TRUE;
}

CXTPStatusBarPane::SWITCH* CXTPStatusBarSwitchPane::AddSwitch(UINT nID)
{
    SWITCH sw;
    sw.nID = nID;
    m_arrSwitches.push_back(sw);
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
    // The pointer refers to a vector element, so it holds only until switches are next added or
    // removed.
    return &m_arrSwitches.back();
}

void CXTPStatusBarSwitchPane::RemoveAllSwitches()
{
    m_arrSwitches.clear();
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcLayout();
}

CXTPStatusBarPane::SWITCH* CXTPStatusBarSwitchPane::FindSwitch(UINT nID)
{
    // With duplicate ids the first switch added is the one found.
    for (SWITCH& sw : m_arrSwitches)
        if (sw.nID == nID)
            return &sw;
    return nullptr;
}

void CXTPStatusBarSwitchPane::SetChecked(UINT nID, BOOL bChecked)
{
    SWITCH* pSwitch = FindSwitch(nID);
    if (pSwitch == nullptr || pSwitch->bChecked == bChecked)
        return;
    pSwitch->bChecked = bChecked;
    Redraw();
}

void CXTPStatusBarSwitchPane::EnableSwitch(UINT nID, BOOL bEnabled)
{
    SWITCH* pSwitch = FindSwitch(nID);
    if (pSwitch == nullptr || pSwitch->bEnabled == bEnabled)
        return;
    pSwitch->bEnabled = bEnabled;
    Redraw();
}

CRect CXTPStatusBarSwitchPane::GetSwitchRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSwitchCount())
        return CRect(0, 0, 0, 0);
    // With the pane at 100 and widths 20 and 24, switch 1 spans 120 to 144. PtInRect excludes the
    // right edge, so x = 120 belongs to switch 1 alone.
    int x = m_rcPane.left;
    for (int i = 0; i < nIndex; i++)
        x += m_arrSwitches[i].nWidth;
    return CRect(x, m_rcPane.top, x + m_arrSwitches[nIndex].nWidth, m_rcPane.bottom);
}

int CXTPStatusBarSwitchPane::HitTestSwitch(CPoint point) const
{
    if (!m_rcPane.PtInRect(point))
        return -1;
    for (int i = 0; i < GetSwitchCount(); i++)
        if (GetSwitchRect(i).PtInRect(point))
            return i;
    return -1;
}

int CXTPStatusBarSwitchPane::GetWidth()
{
    if (m_nWidth > 0)
        return m_nWidth;
    CXTPStatusBarPaintManager* pPainter = m_pStatusBar != nullptr ? m_pStatusBar->GetStatusBarPaintManager() : nullptr;
    // The null DC asks the painter for the width without drawing. No bar or no painter gives 0.
    return pPainter != nullptr ? pPainter->DrawStatusBarSwitchPane(nullptr, m_rcPane, this) : 0;
}

void CXTPStatusBarSwitchPane::Draw(CDC* pDC, CRect rc)
{
    if (m_pStatusBar == nullptr)
        return;
    if (CXTPStatusBarPaintManager* pPainter = m_pStatusBar->GetStatusBarPaintManager())
        pPainter->DrawStatusBarSwitchPane(pDC, rc, this);
}

void CXTPStatusBarSwitchPane::OnMouseMove(CPoint point)
{
    // A point outside the switches gives -1, which matches no index, so the loop clears the old
    // hot switch.
    int nHot = HitTestSwitch(point);
    BOOL bChanged = FALSE;
    for (int i = 0; i < GetSwitchCount(); i++) {
        BOOL bHot = i == nHot;
        if (m_arrSwitches[i].bHot != bHot) {
            m_arrSwitches[i].bHot = bHot;
            bChanged = TRUE;
        }
    }
    if (bChanged)
        Redraw();
}

void CXTPStatusBarSwitchPane::OnLButtonDown(CPoint point)
{
    int nIndex = HitTestSwitch(point);
    // The index test comes first because the array access after it needs a valid index.
    if (nIndex < 0 || !IsEnabled() || !m_arrSwitches[nIndex].bEnabled || m_pStatusBar == nullptr ||
        m_pStatusBar->GetSafeHwnd() == nullptr)
        return;
    InternalAddRef();
    // The id is copied before tracking, since messages handled there may change the switch array.
    UINT nID = m_arrSwitches[nIndex].nID;
    BOOL bClick = TrackPressed(GetSwitchRect(nIndex), nIndex);
    if (bClick && m_pStatusBar != nullptr)
        m_pStatusBar->OnSwitchClick(this, nID);
    InternalRelease();
}
