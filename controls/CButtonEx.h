#pragma once
#include <windows.h>

#include "platform/classlib/CButton.h"
#include "platform/classlib/CToolTipCtrl.h"

// An owner-drawn push button showing one of three bitmaps (normal, active,
// disabled), sized to its bitmap, with its own tooltip. As a member of a
// group (SetGroupValue on every member, SetChecked with the current value)
// the button whose value is the group's shows its active face, and the
// hovered one a raised frame (sunken while pressed) that goes within 100 ms
// of the pointer leaving. A double click counts as two presses.
class CButtonEx : public CButton
{
public:
    enum { timerHover = 1, kHoverPeriod = 100 };

    CButtonEx() = default;
    ~CButtonEx() override;

    // Each face: the skin bitmap of that name if the application has one,
    // else the bitmap resource; the disabled face only when its id is not 0.
    void LoadBitmaps(UINT nNormalId, UINT nActiveId, UINT nDisabledId, LPCTSTR lpszNormal = nullptr,
                     LPCTSTR lpszActive = nullptr, LPCTSTR lpszDisabled = nullptr);
    void SizeToBitmap();
    void CreateTooltip(LPCTSTR lpszText);
    void SetGroupValue(int nValue);
    void SetChecked(int nValue);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BYTE m_bHoverTracking = TRUE;
    CToolTipCtrl m_tooltip;
    HBITMAP m_hNormal = nullptr;
    HBITMAP m_hActive = nullptr;
    HBITMAP m_hDisabled = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    BYTE m_bGroupMode = FALSE;
    int m_nSelectedValue = 0;
    int m_nOwnValue = -1;
    BYTE m_bHovered = FALSE;
    BYTE m_bPressed = FALSE;

protected:
    void TrackHover(CPoint ptScreen);
    void FreeBitmaps();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
