#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPToolBar.h"

class CXTPPopupBar;

// A toolbar hosting one child window (as a rule a modeless dialog) below a
// caption band that carries the title (opening the caption popup when that
// has controls) and a hide button. It docks and floats like a toolbar and
// resizes by its edges; its client sizes, docked and floating apart, go
// into the saved bar record. Clicks on the hosted window never count as
// clicks on the bar, so popups of the bar stay independent of it.
class CXTPDialogBar : public CXTPToolBar
{
    DECLARE_SERIAL(CXTPDialogBar)
public:
    static constexpr int kIdCaptionPopup = 9147;
    static constexpr int kIdHide = 9149;

    CXTPDialogBar();
    ~CXTPDialogBar() override;

    // Always: it is what marks a dialog bar; m_bResizable governs the edges.
    BOOL IsResizable() const override { return TRUE; }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CSize CalcDockingLayout(int nLength, DWORD dwMode, int nWidth = 0) override;
    // 1 inside the caption band, -2 elsewhere in the window, 0 outside.
    BOOL PtInBar(CPoint ptScreen) const override;
    void OnIdleUpdateCmdUI(BOOL bDisableIfNoHandler = TRUE, BOOL bShow = TRUE) override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    void ResizeBar(const CRect& rc, int nHitTest) override;
    void FillStateRecord(CToolBarInfo* pInfo) override;
    void ApplyStateRecord(CToolBarInfo* pInfo) override;

    void SetChild(HWND hwndChild);
    HWND GetChild() const { return m_hwndChild; }
    void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }
    BOOL IsEdgeResizable() const { return m_bResizable; }
    void SetCaptionVisible(BOOL bVisible);
    BOOL IsCaptionVisible() const { return m_bCaptionVisible; }
    void SetCaptionPopup(BOOL bPopup) { m_bCaptionPopup = bPopup; }
    BOOL IsCaptionPopup() const { return m_bCaptionPopup; }
    void SetCaption(LPCTSTR lpszCaption);
    CString GetCaption() const { return m_strCaption.IsEmpty() ? m_strTitle : m_strCaption; }
    CXTPPopupBar* GetCaptionPopupBar() const { return m_pCaptionPopupBar; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    BOOL IsActive() const { return m_bActive; }
    CSize GetDockingClientSize() const { return m_szDockingClient; }
    CSize GetFloatingClientSize() const { return m_szFloatingClient; }
    void SetDockingClientSize(CSize sz) { m_szDockingClient = sz; }
    void SetFloatingClientSize(CSize sz) { m_szFloatingClient = sz; }
    void SetMinTrackSize(CSize sz) { m_szMinTrackRect = sz; }
    CRect GetChildBorders() const { return m_rcBorders; }
    void SetChildBorders(const CRect& rc) { m_rcBorders = rc; }
    // Where the hosted window goes, in client coordinates.
    CRect GetChildRect() const;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // The shared layout: the client size plus borders and caption, then the
    // stretch rules, then the caption controls.
    CSize CalcLayout(int nLength, DWORD dwMode, CSize szClient);
    // The caption band's text height and its offset from the top.
    void GetCaptionMetrics(int& nHeight, int& nOffset);
    void LayoutCaptionControls(CSize szBar);
    BOOL HasFocusInside() const;

    class CControlButtonHide;
    class CControlCaptionPopup;
    class CCaptionPopupBar;

    CRect m_rcBorders;
    BOOL m_bResizable = TRUE;
    CSize m_szMinTrackRect;
    BOOL m_bCaptionVisible = TRUE;
    BOOL m_bCaptionPopup = TRUE;
    int m_nCaptionHeight = 0;
    CSize m_szDockingClient;
    CSize m_szFloatingClient;
    HWND m_hwndChild = nullptr;
    CString m_strCaption;
    CXTPPopupBar* m_pCaptionPopupBar = nullptr;
    BOOL m_bActive = FALSE;
};
