#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

class CDC;

// A small button-like window (class "DAVEyeDropper") from which the user
// drags to anywhere on the screen: while the mouse is outside it the colour
// of the screen pixel under the cursor goes to the owner (else the parent)
// as 0x2748, and at release as 0x2749; wParam the colour, lParam the screen
// point. Optionally the picked colour is shown in a box beside the icon and
// copied to the clipboard as "r,g,b" text.
class CXTPEyeDropper : public CWnd
{
    DECLARE_DYNAMIC(CXTPEyeDropper)
public:
    static constexpr UINT kMsgDragging = 0x2748;
    static constexpr UINT kMsgPicked = 0x2749;
    static constexpr LPCWSTR kClassName = L"DAVEyeDropper";

    CXTPEyeDropper();
    ~CXTPEyeDropper() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SizeToContent();

    BOOL IsDragging() const { return m_hPreviousCursor != nullptr || ::GetCapture() == m_hWnd; }
    COLORREF GetColor() const { return m_clr; }

    int m_nColorBoxGap = 2;
    CSize m_szIcon = CSize(24, 24);
    BOOL m_bInitOnSubclass = TRUE;
    BOOL m_bCopyToClipboard = FALSE;
    BOOL m_bShowColorBox = FALSE;

protected:
    void PreSubclassWindow() override;
    // The colour of the screen pixel under the cursor.
    static COLORREF ReadScreenColor(CPoint& ptScreen);
    void NotifyOwner(UINT nMessage, CPoint ptScreen);
    void CopyColorToClipboard();
    void Paint(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HICON m_hIcon = nullptr;
    HCURSOR m_hCursor = nullptr;
    HCURSOR m_hPreviousCursor = nullptr;
    COLORREF m_clr;
};
