/*
 * Maps a slider position of 0 to 100 onto a number range and back, with the buddy's text as the
 * place where the number lives. A press reads that text into m_nPosition and opens the popup at
 * the mouse; from then on the popup changes m_nPosition and calls UpdateBuddyText. SetBuddyRange
 * has to come first for this to reach an edit box. The buddy object must stay alive as long as it
 * is set here, because the pointer is kept and followed even to test its window.
 */
#include "controls/CSliderControl.h"

#include <algorithm>
#include <cwchar>

#include "controls/CSliderDlg.h"
#include "controls/ControlMessages.h"

BEGIN_MESSAGE_MAP(CSliderControl, CButton)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_POPUPSLIDER_RELEASED, OnPopupReleased)
END_MESSAGE_MAP()

CSliderControl::CSliderControl() = default;

CSliderControl::~CSliderControl() = default;

void CSliderControl::SetBuddyRange(CWnd* pBuddy, double dMin, double dMax, BOOL bInteger)
{
    m_pBuddy = pBuddy;
    m_dMin = dMin;
    m_dMax = dMax;
    m_bInteger = bInteger;
}

CString CSliderControl::FormatValue() const
{
    double dValue = m_dMin;
    // An empty range shows its minimum at every position.
    if (m_dMax != m_dMin)
        dValue = m_dMin + m_nPosition / (100.0 / (m_dMax - m_dMin));
    // Rounds to the nearest multiple of the step: 127.5 with step 10 gives 12.75 + 0.5, cut to 13,
    // so 130.
    if (m_nStep > 1)
        dValue = static_cast<int>(dValue / m_nStep + 0.5) * m_nStep;
    CString text;
    if (m_bInteger) {
        // The cast drops the fraction: position 50 in a range of 0 to 255 is 127.5 and shows as
        // 127.
        text.Format(L"%d", static_cast<int>(dValue));
    } else {
        CString format;
        // The # flag keeps trailing zeros, so with 6 digits 0.5 shows as 0.500000.
        format.Format(L"%%#.%dlG", m_nDigits);
        text.Format(format, dValue);
    }
    return text;
}

void CSliderControl::UpdateBuddyText()
{
    if (m_pBuddy != nullptr && ::IsWindow(m_pBuddy->m_hWnd))
        m_pBuddy->SetWindowText(FormatValue());
}

int CSliderControl::PositionFromBuddy() const
{
    if (m_pBuddy == nullptr || !::IsWindow(m_pBuddy->m_hWnd) || m_dMax == m_dMin)
        return 0;
    CString text;
    m_pBuddy->GetWindowText(text);
    // A text that is not a number reads as 0.
    const double v = std::wcstod(text, nullptr);
    const double dPos = (v - m_dMin) * (100.0 / (m_dMax - m_dMin));
    // Cut, not rounded: 127 in a range of 0 to 255 is 49.8 and gives 49. The clamp takes care of
    // typed numbers outside the range.
    return static_cast<int>(std::clamp(dPos, 0.0, 100.0));
}

void CSliderControl::SizeToArrow()
{
    const int nWidth = std::max(5 * ::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CXHTHUMB));
    CRect rect;
    GetWindowRect(&rect);
    // SetWindowPos takes a child's place in the parent's client coordinates, not in screen
    // coordinates.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    SetWindowPos(nullptr, rect.left, rect.top, nWidth, rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_rcButton.SetRect(0, 0, nWidth, rect.Height());
}

void CSliderControl::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // The button type is a number inside the mask, not a separate flag, so the old type is cleared
    // as the new one is set.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    SizeToArrow();
}

int CSliderControl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    SizeToArrow();
    return 0;
}

void CSliderControl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    UINT nState = DFCS_SCROLLDOWN;
    if (lpDrawItemStruct->itemState & ODS_DISABLED)
        nState |= DFCS_INACTIVE;
    RECT rect = m_rcButton;
    ::DrawFrameControl(lpDrawItemStruct->hDC, &rect, DFC_SCROLL, nState);
}

void CSliderControl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    if (m_pBuddy != nullptr) {
        if (!m_pBuddy->IsWindowEnabled())
            return;
        // The user may have typed a new number since the last press, so the position is read
        // afresh.
        m_nPosition = PositionFromBuddy();
    }
    CRect rect;
    GetWindowRect(&rect);
    CSliderDlg* pPopup = new CSliderDlg;
    if (!pPopup->ShowAt(CPoint(rect.CenterPoint().x, rect.top + point.y), m_nPosition, this))
        delete pPopup;
}

LRESULT CSliderControl::OnPopupReleased(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_POPUPSLIDER_RELEASED, wParam, GetDlgCtrlID());
    return 0;
}
