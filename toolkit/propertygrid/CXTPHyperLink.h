#pragma once
#include <windows.h>

#include "platform/classlib/CStatic.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CToolTipCtrl.h"
#include "toolkit/foundation/CXTPFont.h"

class CFont;

// A static control turned into a link: its text is drawn underlined in the
// link colour, lights up in the hover colour while the cursor is over the
// text (or the control has the focus), shows a hand cursor and a tooltip
// with the target, and opens the target through the shell ("open") on a
// click, Space or Enter, after which it is drawn in the visited colour.
// A failed open is explained in a message box chosen by the shell's code.
class CXTPHyperLink : public CStatic
{
    DECLARE_DYNAMIC(CXTPHyperLink)
public:
    // The shell call that opens a target; tests put their own in its place.
    using PFNSHELLEXECUTE = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    // Installs an opener (null restores the shell's); returns the previous one.
    static PFNSHELLEXECUTE SetShellExecute(PFNSHELLEXECUTE pfnShellExecute);

    // The timer that follows the cursor while it is over the text.
    static constexpr UINT_PTR kHoverTimer = 1;
    static constexpr UINT kHoverInterval = 10;

    CXTPHyperLink();
    ~CXTPHyperLink() override;

    virtual void SetTarget(LPCTSTR lpszTarget);
    virtual CString GetTarget() const;
    virtual void SetLinkColors(COLORREF clrLink, COLORREF clrVisited, COLORREF clrHover);
    virtual COLORREF GetNormalColor() const;
    virtual COLORREF GetVisitedLinkColor() const;
    virtual COLORREF GetHotColor() const;
    virtual void MarkVisited(BOOL bVisited);
    virtual BOOL WasVisited() const;
    virtual void SetHandCursor(HCURSOR hCursor);
    virtual HCURSOR GetHandCursor() const;
    virtual void EnableUnderline(BOOL bUnderline);
    virtual BOOL IsUnderlined() const;
    virtual void SetBackgroundColor(COLORREF clr);
    virtual COLORREF GetBackgroundColor() const;
    // A null target opens the stored one. TRUE when the shell succeeded.
    virtual BOOL OpenTarget(LPCTSTR lpszTarget, int nShowCmd, LPCTSTR lpszParameters, LPCTSTR lpszDirectory);
    virtual BOOL IsTextStatic() const;
    virtual BOOL IsCursorOnText() const;
    virtual void ShowShellError(int nError);
    virtual BOOL Initialize();
    virtual BOOL ApplyFont();
    virtual BOOL CreateLinkFont(CFont* pFont, BOOL bUnderline);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void SetFollowLink(BOOL bFollow) { m_bFollowLink = bFollow; }
    BOOL IsFollowLink() const { return m_bFollowLink; }
    void EnableShowTooltip(BOOL bShow) { m_bShowTooltip = bShow; }
    BOOL IsHovering() const { return m_bHover; }
    const CString& GetTooltipText() const { return m_strTooltip; }
    CToolTipCtrl& GetToolTipCtrl() { return m_wndToolTip; }
    HFONT GetLinkFont() const { return static_cast<HFONT>(m_font.GetSafeHandle()); }
    // The text for a shell result code that is not success.
    static CString GetShellErrorText(int nError);

protected:
    void PreSubclassWindow() override;
    void Redraw();
    // What a click (or Space, Enter) does: open, or only mark visited.
    void FollowLink();
    BOOL IsOwnPainted() const;

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg BOOL OnClicked();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnGetDlgCodeMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    bool m_bFollowLink = true;
    bool m_bInitOnSubclass = true;
    bool m_bUnderline = true;
    bool m_bHover = false;
    bool m_bVisited = false;
    bool m_bShowTooltip = true;
    CXTPFont m_font;
    CString m_strTarget;
    CString m_strTooltip;
    HCURSOR m_hcurHand = nullptr;
    COLORREF m_clrLink = RGB(0, 0, 255);
    COLORREF m_clrHover = RGB(255, 0, 0);
    COLORREF m_clrVisited = RGB(128, 0, 128);
    COLORREF m_clrBack = COLORREF(-1);
    CToolTipCtrl m_wndToolTip;
};
