/*
 * Feeds the edit's mouse and focus messages into the owning combo's m_bHot and m_bFocused flags,
 * which the themes read when they draw. Hover makes the combo hot only while it is not focused,
 * and gaining focus clears the hot flag.
 */
#include "toolkit/propertygrid/CXTPComboBoxEditCtrl.h"

#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/propertygrid/CXTPComboBox.h"

BEGIN_MESSAGE_MAP(CXTPComboBoxEditCtrl, CEdit)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CXTPComboBoxEditCtrl::TrackHover(CPoint point)
{
    const BOOL bHot = CXTPClientRect(this).PtInRect(point) && !m_pCombo->m_bFocused;
    // Leaving here on an unchanged state avoids a redraw and a new tracking request for every
    // mouse move.
    if (bHot == m_pCombo->m_bHot)
        return;
    m_pCombo->m_bHot = bHot;
    m_pCombo->RedrawFocusChange();
    if (bHot)
        CXTPComboBox::TrackLeaveOf(m_hWnd);
}

void CXTPComboBoxEditCtrl::TrackLeave()
{
    // The mouse usually went from the edit onto the combo's own frame.
    if (m_pCombo->m_bHot)
        CXTPComboBox::TrackLeaveOf(m_pCombo->m_hWnd);
}

void CXTPComboBoxEditCtrl::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    TrackHover(point);
    Default();
}

void CXTPComboBoxEditCtrl::OnMouseLeave()
{
    TrackLeave();
    Default();
}

void CXTPComboBoxEditCtrl::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    m_pCombo->m_bFocused = TRUE;
    m_pCombo->m_bHot = FALSE;
    m_pCombo->RedrawFocusChange();
}

void CXTPComboBoxEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    // Focus that goes to the combo itself still counts as focused, so the flag stays set.
    if (pNewWnd != nullptr && pNewWnd->m_hWnd == m_pCombo->m_hWnd)
        return;
    m_pCombo->m_bFocused = FALSE;
    m_pCombo->RefreshMetrics();
    m_pCombo->RedrawFocusChange();
}
