#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBar.h"

class CXTPControlPopup;
class CXTPPropExchange;
class CXTPPopupBar;

// One scroll button of a popup bar: its timer id (5001 down, 5002 up), the
// running timer (0 none), its client rectangle (empty: absent) and owner.
struct DAV_POPUP_SCROLLINFO
{
    int nTimerID = 0;
    UINT_PTR nTimer = 0;
    CRect rc;
    CXTPPopupBar* pParent = nullptr;
};

// The bar shown as a drop-down menu, sub-menu, context menu or a toolbar
// button's drop-down: a top-level, never activated window of class
// "DAVPopupBar". It opens beside its control (or at a point), keeps inside
// the monitor's work area, scrolls when too long, animates its first
// paint, casts a drop shadow and plays the menu sound. While shown it is
// tracked by the thread's mouse and keyboard managers, so the chain of
// open popups behaves modally without a loop of its own; switching
// tracking off destroys the window (the object lives on and is shown
// again and again).
class CXTPPopupBar : public CXTPCommandBar
{
    DECLARE_SERIAL(CXTPPopupBar)
public:
    // Placement bits.
    enum { davPopupLeft = 1, davPopupDown = 2, davPopupUp = 4 };
    // Animation types.
    enum {
        davAnimateWindowsDefault = 0,
        davAnimateRandom = 1,
        davAnimateUnfold = 2,
        davAnimateSlide = 3,
        davAnimateFade = 4,
        davAnimateNone = 5
    };
    static constexpr UINT_PTR kScrollDownTimer = 5001;
    static constexpr UINT_PTR kScrollUpTimer = 5002;
    static constexpr UINT kScrollInterval = 200;
    static constexpr int kExpandButtonId = 9150;

    CXTPPopupBar();
    ~CXTPPopupBar() override;

    // A popup bar of the command bars' popup-bar (popup-toolbar) class.
    static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);
    static CXTPPopupBar* CreatePopupToolBar(CXTPCommandBars* pCommandBars);

    CXTPControlPopup* GetControlPopup() const { return m_pControlPopup; }
    void SetControlPopup(CXTPControlPopup* pControlPopup) { m_pControlPopup = pControlPopup; }
    CXTPCommandBar* GetParentCommandBar() const override;
    BOOL IsPopupBar() const override { return TRUE; }
    BOOL IsVisible() const override;

    // Showing.
    virtual BOOL Create();
    BOOL Popup(CXTPControl* pControl, BOOL bSelectFirst = FALSE) override;
    // Shows the bar at a screen point, avoiding lpExclude when given.
    BOOL Popup(int x, int y, LPCRECT lpExclude);
    virtual CRect CalculatePopupRect(CPoint pt, CSize sz);
    virtual void UpdateLocation();
    virtual void AdjustExcludeRect(CRect& rc, BOOL bVertical);
    virtual void AnimateShow();
    void SetPopupPos(CSize sz);
    int GetAnimationType() const;
    BOOL DestroyWindow() override;

    // Tracking, layout and drawing.
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    BOOL SetSelected(int nSelected, int nKind = 0) override;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnRecalcLayout() override;
    void DelayLayout() override;
    void DelayRedraw() override { Redraw(nullptr, FALSE); }
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    CRect GetBorders() override;
    int GetResizeType() const { return m_nResizeType; }
    void SetScrollLayout(CSize* psz, BOOL bFromBottom, BOOL bRedraw);
    // Index (bIndex) or id of the first visible control marked as default, -1.
    int GetDefaultItem(BOOL bIndex) const;
    // Shows every command (the rarely used ones come with personalised menus).
    virtual void ExpandBar();

    // Rarely used commands, tear-off and the resize gripper
    // (CXTPPopupBarExpanding.cpp).
    class CControlExpandButton;
    static constexpr UINT_PTR kTearOffTimer = 5003;
    static constexpr UINT kTearOffInterval = 80;
    static constexpr UINT_PTR kExpandDelayTimer = 5004;
    static constexpr UINT kExpandDelay = 900;
    // Which controls hide as rarely used and whether the expand button shows.
    virtual void UpdateExpandingState();
    BOOL IsExpandButtonShown() const { return m_bShowExpandButton; }
    CRect GetTearOffGripper() const { return m_rcTearOffGripper; }
    BOOL IsTearOffSelected() const { return m_bTearOffSelected; }
    BOOL IsTearOffTracking() const { return m_bTearOffTracking; }
    CXTPCommandBar* GetTearOffBar() const { return m_pTearOffBar; }
    virtual void TrackTearOff();
    // Hides the popup and shows the torn-off toolbar at pt (screen) when the
    // point left the gripper, the other way round when it came back.
    virtual void SwitchTearOff(BOOL bInside, POINT pt);
    CRect GetResizeGripper() const { return m_rcResizeGripper; }
    BOOL HitTestResizeGripper(POINT pt) const;
    virtual void TrackResize();
    // Re-layout after a size change, keeping the top-left corner.
    virtual void RecalcSizeLayout();
    void OnMouseMove(UINT nFlags, CPoint point) override;

    // Placement state.
    DWORD GetPopupFlags() const { return m_popupFlags; }
    void SetPopupFlags(DWORD dwFlags) { m_popupFlags = dwFlags; }
    CPoint GetPopupPoint() const { return m_ptPopup; }
    CRect GetExcludeRect() const { return m_rcExclude; }
    int GetMaxHeight() const { return m_nMaxHeight; }
    void SetMaxHeight(int nMaxHeight) { m_nMaxHeight = nMaxHeight; }
    BOOL IsScrolling() const { return m_bScrolling; }
    int GetScrollFirst() const { return m_nScrollFirst; }
    int GetScrollEnd() const { return m_nScrollEnd; }
    void SetScrollFirst(int nFirst) { m_nScrollFirst = nFirst; }
    void SetScrollEnd(int nEnd) { m_nScrollEnd = nEnd; }
    const DAV_POPUP_SCROLLINFO& GetScrollUp() const { return m_scrollUp; }
    const DAV_POPUP_SCROLLINFO& GetScrollDown() const { return m_scrollDown; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsShowShadow() const { return m_bShowShadow; }
    void SetShowShadow(BOOL bShow) { m_bShowShadow = bShow; }
    // TRUE when the last showing ran an animation.
    BOOL IsLastShowAnimated() const { return m_bLastShowAnimated; }

    // Tracking at a point: where commands go and how.
    CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    BOOL IsNoNotify() const { return m_bNoNotify; }
    void SetNoNotify(BOOL bNoNotify) { m_bNoNotify = bNoNotify; }
    BOOL IsRecursePopup() const { return m_bRecursePopup; }
    void SetRecursePopup(BOOL bRecurse) { m_bRecursePopup = bRecurse; }

    // Shows its keyboard tips when opened in keyboard mode (while the
    // options allow tips).
    BOOL IsKeyboardTips() const { return m_bKeyboardTips; }
    void SetKeyboardTips(BOOL bKeyboardTips) { m_bKeyboardTips = bKeyboardTips; }
    BOOL IsContextMenu() const { return m_bContextMenu; }
    void SetContextMenu(BOOL bContextMenu) { m_bContextMenu = bContextMenu; }
    BOOL IsDoubleGripper() const { return m_bDoubleGripper; }
    void SetDoubleGripper(BOOL bDoubleGripper = TRUE) { m_bDoubleGripper = bDoubleGripper; }
    BOOL IsTearOffPopup() const { return m_bTearOffPopup; }
    // nID 0 switches tear-off off; anything else on, with the torn-off
    // toolbar's caption, bar id and width.
    void SetTearOffPopup(LPCTSTR lpszCaption, UINT nID, int nWidth = 400);
    UINT GetTearOffID() const { return m_nTearOffID; }
    int GetTearOffWidth() const { return m_nTearOffWidth; }
    CString GetTearOffCaption() const { return m_strTearOffCaption; }

    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    // The popup's own part of the bar's saved state, after the command-bar
    // part: "TearOffPopup", "TearOffCaption", "TearOffId", "TearOffWidth";
    // from schema 4 "Borders" and "ShowShadow"; from schema 9
    // "DoubleGripper" (state older than schema 20 also gets the gripper
    // style); from schema 19 "ContextMenu".
    void DoPropExchange(CXTPPropExchange* pPX);
    // The command-bar record, then the popup's own part.
    void ExchangeBarState(CXTPPropExchange* pPX) override;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    void SetShadow();
    // The expand button, created when missing.
    CXTPControl* GetExpandButton();
    // The tear-off hover on a mouse move; TRUE when the point is on the gripper.
    BOOL OnTearOffMouseMove(CPoint point);
    void OnTearOffTimer();
    // Where a torn-off toolbar follows the cursor.
    void MoveTearOffBar(CPoint pt);
    class CXTPControlGallery* GetResizeGallery() const;
    BOOL IsColumnsAllowed() const;
    int GetSeparatorHeight();

    CXTPControlPopup* m_pControlPopup = nullptr;
    CPoint m_ptPopup;
    CRect m_rcExclude;
    DWORD m_popupFlags = 0;
    BOOL m_bDynamicLayout = FALSE;
    BOOL m_bShowExpandButton = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bAnimateExpand = FALSE;
    BOOL m_bTearOffPopup = FALSE;
    CRect m_rcTearOffGripper;
    CRect m_rcResizeGripper;
    int m_nResizeType = 0;
    BOOL m_bTearOffSelected = FALSE;
    UINT_PTR m_nTearOffTimer = 0;
    BOOL m_bTearOffTracking = FALSE;
    CSize m_szTearOffBar;
    CXTPCommandBar* m_pTearOffBar = nullptr;
    CString m_strTearOffCaption;
    UINT m_nTearOffID = 0;
    int m_nTearOffWidth = 0;
    BOOL m_bShowShadow = TRUE;
    CRect m_rcBorders;
    BOOL m_bDoubleGripper = FALSE;
    BOOL m_bContextMenu = FALSE;
    int m_nMaxHeight = 0;
    BOOL m_bScrolling = FALSE;
    int m_nScrollFirst = 0;
    int m_nScrollEnd = 0;
    DAV_POPUP_SCROLLINFO m_scrollDown;
    DAV_POPUP_SCROLLINFO m_scrollUp;
    // Set by the popup tracking at a point.
    CWnd* m_pNotifyWnd = nullptr;
    BOOL m_bNoNotify = FALSE;
    BOOL m_bRecursePopup = FALSE;
    BOOL m_bLastShowAnimated = FALSE;
    BOOL m_bKeyboardTips = TRUE;
};
