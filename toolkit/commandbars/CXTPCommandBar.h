#pragma once
#include <windows.h>

#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPAccessible.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/IXTPCmdTargetProvider.h"
#include "toolkit/foundation/IXTPPaintManagerEvents.h"

class CDC;
class CMenu;
class CXTPCommandBarAnimation;
class CXTPCommandBarKeyboardTip;
class CXTPCommandBarList;
class CXTPPropExchange;
struct DAV_BARS_STATE_PARAM;
class CXTPControl;
class CXTPImageManager;
class CXTPToolTipContext;

// The window behind every bar: menu bar, toolbars, popup menus. It owns its
// controls (CXTPControls), knows its command bars, site and managers, builds
// controls from a toolbar resource, an id array or a menu, draws through
// the paint manager, defers layout and redraw to the next idle pass, runs
// the idle command update of its controls and gives tooltips, status-bar
// prompts, help ids and accessibility. Reference counted: the command bars
// and popup controls hold references; destroying the window does not
// delete the object.
//
// Toolbar resources (type 241), 16-bit little-endian: version, bitmap
// width, bitmap height, item count, then one command id per item (0 is a
// separator).
//
// The paint manager reads bars through this header only: keep what it
// calls inline or virtual.
class CXTPCommandBar : public CWnd, public CXTPHookManagerHookAble, public CXTPAccessible, public IXTPPaintManagerEvents
{
    DECLARE_SERIAL(CXTPCommandBar)
    DECLARE_INTERFACE_MAP()
    friend class CXTPCommandBars;

public:
    enum { xtpBarTypeMenuBar = 0, xtpBarTypeNormal, xtpBarTypePopup };
    enum {
        xtpBarTop = 0,
        xtpBarBottom,
        xtpBarLeft,
        xtpBarRight,
        xtpBarFloating,
        xtpBarPopup,
        xtpBarListBox,
        xtpBarNone
    };
    // Bar flags.
    enum {
        davFlagAlignTop = 0x01,
        davFlagAlignBottom = 0x02,
        davFlagAlignLeft = 0x04,
        davFlagAlignRight = 0x08,
        davFlagFloating = 0x10,
        davFlagHideWrap = 0x20,
        davFlagStretched = 0x40,
        xtpFlagFlatBar = 0x80,
        davFlagHideMinimizeBox = 0x100,
        davFlagHideMaximizeBox = 0x200,
        davFlagIgnoreSetMenuMessage = 0x400,
        davFlagHideClose = 0x1000,
        davFlagAddMDISysPopup = 0x2000,
        davFlagStretchedShared = 0x100000
    };
    // The pending bits.
    enum { xtpPendingLayout = 0x1, xtpPendingRedraw = 0x2 };
    // Bar style bits: tooltips, gripper.
    enum { davStyleToolTips = 0x10, davStyleGripper = 0x400000 };
    // Tracking modes.
    enum { davTrackingNone = 0, davTrackingKeyboard = 1, davTrackingPopup = 2 };
    // The command-update query offered to the bar before the routing.
    static constexpr UINT kUpdateQuery = 0xBD11FFFF;
    // The code of the update an add-or-remove entry forwards to the site
    // under the id of the control it stands for (handler message 0x8000, code 1).
    static constexpr UINT kCustomizeEntryUpdate = 0x80000001;
    static constexpr UINT kToolbarResourceType = 241;

    CXTPCommandBar();
    ~CXTPCommandBar() override;

    // Type, position, texts and flags.
    int GetType() const { return m_barType; }
    void SetType(int nType) { m_barType = nType; }
    int GetPosition() const { return m_barPosition; }
    // 0 by position, 1 vertical, others horizontal.
    int GetTextOrientation() const { return m_nTextOrientation; }
    void SetTextOrientation(int nOrientation) { m_nTextOrientation = nOrientation; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle);
    UINT GetBarID() const { return m_nBarID; }
    void SetBarID(UINT nId) { m_nBarID = nId; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwAdd, DWORD dwRemove = 0) { m_dwFlags = (m_dwFlags | dwAdd) & ~dwRemove; }
    void SetFlagsWhole(DWORD dwFlags) { m_dwFlags = dwFlags; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void ShowGripper(BOOL bShow) { m_dwStyle = bShow ? (m_dwStyle | davStyleGripper) : (m_dwStyle & ~davStyleGripper); }
    BOOL HasGripper() const { return (m_dwStyle & davStyleGripper) != 0; }
    UINT GetPendingFlags() const { return m_nPendingFlags; }
    BOOL IsCloseable() const { return m_bCloseable; }
    void SetCloseable(BOOL bCloseable) { m_bCloseable = bCloseable; }
    int GetMRUWidth() const { return m_nMRUWidth; }
    void SetMRUWidth(int nWidth) { m_nMRUWidth = nWidth; }
    int GetDefaultButtonStyle() const { return m_nDefaultButtonStyle; }
    void SetDefaultButtonStyle(int nStyle) { m_nDefaultButtonStyle = nStyle; }
    void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }

    // Relations.
    CXTPCommandBars* GetCommandBars() const
    {
        for (const CXTPCommandBar* pBar = this; pBar != nullptr; pBar = pBar->GetParentCommandBar()) {
            if (pBar->m_pCommandBars != nullptr)
                return pBar->m_pCommandBars;
        }
        return nullptr;
    }
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    CXTPCommandBar* GetTopLevelBar() const
    {
        const CXTPCommandBar* pBar = this;
        while (pBar->GetParentCommandBar() != nullptr)
            pBar = pBar->GetParentCommandBar();
        return const_cast<CXTPCommandBar*>(pBar);
    }
    CWnd* GetSite() const;
    CFrameWnd* GetFrameSite() const;
    CWnd* GetOwnerSite() const;
    void SetSite(CWnd* pSite) { m_pSite = pSite; }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    // The command bars' tooltip context, a bar's own, or null.
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }

    // Own paint manager, else the command bars', else the top bar's own,
    // else the process's.
    CXTPPaintManager* GetPaintManager() const
    {
        if (m_pPaintManager != nullptr)
            return m_pPaintManager;
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            return pCommandBars->GetPaintManager();
        CXTPCommandBar* pTop = GetTopLevelBar();
        if (pTop->m_pPaintManager != nullptr)
            return pTop->m_pPaintManager;
        return DAVGetPaintManager();
    }
    // Adopts a reference to pPaintManager (null: none) and observes it.
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPPaintManager* GetOwnPaintManager() const { return m_pPaintManager; }
    void OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager) override;
    CXTPImageManager* GetImageManager() const;
    // Adopts a reference to pImageManager (null: none).
    void SetImageManager(CXTPImageManager* pImageManager);

    // Sizes.
    virtual CSize GetIconSize() const;
    void SetIconSize(CSize size) { m_szIcons = size; }
    virtual CSize GetButtonSize() const;
    void SetButtonSize(CSize size) { m_szButtons = size; }
    CSize GetAutoIconSize(BOOL bLarge) const { return GetPaintManager()->GetAutoIconSize(bLarge); }
    CSize GetLargeIconSize(BOOL bAutomatic) const
    {
        if (GetCommandBars() == nullptr)
            return m_szIcons.cx != 0 ? CSize(m_szIcons.cx * 2, m_szIcons.cy * 2) : CSize(32, 32);
        const CXTPCommandBarsOptions* pOptions = GetCommandBars()->GetCommandBarsOptions();
        const CSize szBase = m_szIcons.cx != 0 || m_szIcons.cy != 0 ? m_szIcons
                             : pOptions->szIcons.cx != 0            ? pOptions->szIcons
                                                                    : CSize(16, 16);
        if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
            return szBase;
        if (bAutomatic)
            return GetAutoIconSize(TRUE);
        if (pOptions->szLargeIcons.cx != 0)
            return pOptions->szLargeIcons;
        return CSize(szBase.cx * 2, szBase.cy * 2);
    }

    // 0 no, 1 yes, 2 the command bars' option.
    void SetShowTextBelowIcons(int nShow) { m_nShowTextBelowIcons = nShow; }
    BOOL IsTextBelowIcons() const
    {
        if (m_nShowTextBelowIcons != 2)
            return m_nShowTextBelowIcons != 0;
        return GetCommandBars() != nullptr && GetCommandBars()->GetCommandBarsOptions()->bShowTextBelowIcons;
    }
    // FALSE makes captions draw without their access-key underline.
    virtual BOOL IsKeyboardCuesVisible() const
    {
        return GetCommandBars() == nullptr || GetCommandBars()->IsKeyboardCuesVisible();
    }
    // Popup bars: a separate check column doubles the icon column.
    BOOL HasDoubleIconColumn() const { return m_barType == xtpBarTypePopup && m_bSeparateCheckColumn; }
    void SetSeparateCheckColumn(BOOL bSeparate) { m_bSeparateCheckColumn = bSeparate; }

    // Controls.
    CXTPControls* GetControls() const { return m_pControls; }
    void SetControls(CXTPControls* pControls);
    int GetControlCount() const { return m_pControls->GetCount(); }
    CXTPControl* GetControl(int nIndex) const { return m_pControls->GetAt(nIndex); }
    // Appends a control; the bar takes a reference of its own.
    CXTPControl* AddControl(CXTPControl* pControl);
    void RemoveAll();
    // Builds the controls from a command-id array (0: a separator).
    BOOL SetButtons(const UINT* pButtons, int nCount);
    // The bar's answer for a control's enabled state, -1 for none.
    virtual int GetControlEnabled(const CXTPControl* /*pControl*/) const { return -1; }
    // The controls changed (added, removed, reordered).
    virtual void OnControlsChanged();

    // Layout and drawing.
    virtual void DelayLayout();
    virtual void DelayRedraw() { m_nPendingFlags |= xtpPendingRedraw; }
    virtual void OnRecalcLayout() {}
    virtual void Redraw(LPCRECT lpRect = nullptr, BOOL bAnimate = TRUE);
    void RedrawParentChain();
    virtual void DrawCommandBar(CDC* pDC, CRect rcClipBox);
    virtual void FillCommandBarEntry(CDC* pDC);
    virtual CRect GetBorders();
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    virtual void EnsureVisible(CXTPControl* /*pControl*/) {}
    void LockRedraw() { m_nLockRedraw++; }
    void UnlockRedraw();
    BOOL IsRedrawLocked() const { return m_nLockRedraw > 0; }
    void EnableAnimation(BOOL bEnable = TRUE);
    BOOL IsAnimationEnabled() const;
    void SetAnimationStep(int nStep);
    CXTPCommandBarAnimation* GetAnimation() const { return m_pAnimation; }
    // Popups tracked for a result write the chosen command here instead of
    // sending it (null: commands are sent).
    int* GetReturnCmd() const { return m_pReturnCmd; }
    void SetReturnCmd(int* pReturnCmd) { m_pReturnCmd = pReturnCmd; }
    // The control index a press tracked last, -1 none.
    int GetLastPressedIndex() const { return m_nLastPressed; }
    void SetLastPressedIndex(int nIndex) { m_nLastPressed = nIndex; }

    // Resources.
    virtual BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
    virtual BOOL LoadMenu(CMenu* pMenu, BOOL bRemoveControls = TRUE);

    // Placement; toolbars override.
    virtual BOOL Popup(CXTPControl* /*pControl*/, BOOL /*bSelectFirst*/ = FALSE) { return FALSE; }
    virtual void SetVisible(BOOL /*bVisible*/) {}
    virtual BOOL IsVisible() const { return FALSE; }
    // Only toolbars dock or float; the base only records the position.
    virtual BOOL SetPosition(int nPosition)
    {
        m_barPosition = nPosition;
        return FALSE;
    }
    virtual BOOL IsCustomizable() const { return m_bCustomizable; }
    virtual CXTPCommandBar* GetParentCommandBar() const { return nullptr; }
    virtual BOOL IsResizable() const { return FALSE; }
    virtual BOOL IsRibbonBar() const { return FALSE; }
    // Whether rc lies in a glass caption the bar draws; ordinary bars have none.
    virtual BOOL IsInRibbonCaption(const CRect& /*rc*/) const { return FALSE; }
    virtual BOOL IsPopupBar() const { return FALSE; }
    virtual BOOL PtInBar(CPoint ptScreen) const;
    virtual BOOL HandleKeyMenu(UINT /*nChar*/) { return FALSE; }
    virtual void OnPopupRButtonUp(CXTPCommandBar* /*pBar*/, CPoint /*pt*/) {}
    // Fills the automatic shortcut texts of the own visible controls.
    virtual void UpdateShortcuts();
    virtual void DestroyCommandBar();

    // Tracking and selection (CXTPCommandBarTracking.cpp).
    // Selection kinds: 0 mouse, 1 keyboard, 2 keyboard forward, 3 backward.
    enum { davSelectMouse = 0, davSelectKeyboard, davSelectForward, davSelectBackward };
    // Navigation codes of ProcessNavigationKey.
    enum {
        davNavNext = 0,
        davNavPrev,
        davNavBack,
        davNavForward,
        davNavEscape,
        davNavExecute,
        davNavFirst,
        davNavLast,
        davNavPrevHorz,
        davNavNextHorz,
        davNavSystemMenu
    };
    // Timers of the bar window.
    static constexpr UINT_PTR kHoverTimer = 112223;
    static constexpr UINT kHoverDelay = 300;
    static constexpr UINT_PTR kExpandTimer = 112224;
    static constexpr UINT kExpandDelay = 5000;
    static constexpr UINT_PTR kKeyboardTipsTimer = 52426;
    virtual BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE);
    int GetTrackingMode() const { return m_bTracking; }
    virtual BOOL SetSelected(int nSelected, int nKind = 0);
    int GetSelectedIndex() const { return m_nSelected; }
    CXTPControl* GetSelected() const { return GetControl(m_nSelected); }
    int GetSelectionKind() const { return m_nSelectionKind; }
    int GetPopupedIndex() const { return m_nPopuped; }
    virtual BOOL SetPopuped(int nPopuped, BOOL bKeyboard = FALSE);
    virtual void OnTrackLost() { SetTrackingMode(davTrackingNone, TRUE, FALSE); }
    virtual void ClearSelection() { SetSelected(-1, 0); }
    virtual BOOL ProcessNavigationKey(int nCode);
    // 1 handled, 2 the focus window gets the key, 0 not applicable.
    virtual int OnHookKeyDown(UINT nChar, LPARAM lParam);
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // The control whose access key (else first letter) is nChar, after the
    // selected one; -1 when none.
    int FindAccessKey(UINT nChar, BOOL& bAmbiguous) const;
    // The access key of a caption: the character after the first single
    // "&" (bExplicit), else the first character.
    static WCHAR GetAccessKeyChar(const CString& strCaption, BOOL& bExplicit);
    BOOL IsMouseStartedTracking() const { return m_bMouseStartedTracking; }
    // Popups opened from this bar animate while the flag is set.
    BOOL IsAnimateNextPopup() const { return m_bMouseStartedTracking; }
    void SetAnimateNextPopup(BOOL bAnimate) { m_bMouseStartedTracking = bAnimate; }
    void SetHoverTracking(BOOL bHover) { m_bHoverTracking = bHover; }
    BOOL IsHoverTracking() const { return m_bHoverTracking; }
    BOOL IsRightButtonExecutes() const { return m_bRightButtonExecutes; }
    void SetRightButtonExecutes(BOOL bExecutes) { m_bRightButtonExecutes = bExecutes; }
    // Raised by the mouse manager around popups tracked on top of others.
    int GetInputSuspended() const { return m_bInputSuspended; }
    void SetInputSuspended(int nSuspended) { m_bInputSuspended = nSuspended; }
    void SetCapturedControl(CXTPControl* pControl);
    void ReleaseCapturedControl();
    CXTPControl* GetCapturedControl() const { return m_pCapturedControl; }
    // The window that gets the focus back when a focused text field lets it go.
    HWND GetFocusReturnWnd() const { return m_hwndFocus; }
    // FALSE keeps the focused window's caret while the bar tracks.
    void SetHideCaretWhileTracking(BOOL bHide) { m_bHideCaretWhileTracking = bHide; }
    void SetFocusReturnWnd(HWND hWnd) { m_hwndFocus = hWnd; }
    // The mouse handling the mouse manager calls with client points.
    afx_msg virtual void OnMouseMove(UINT nFlags, CPoint point);

    // Keyboard tips: the bar's tip windows (not created yet) go to its
    // command bars; typed characters pick among the shown tips.
    virtual void CreateKeyboardTips();
    void FilterKeyboardTips(UINT nChar);
    virtual void OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip);

    // Customize mode: the bar as a drop target of dragged controls.
    virtual DROPEFFECT OnCustomizeDragEnter(CXTPControl* pDataObject, CPoint point);
    virtual DROPEFFECT OnCustomizeDragOver(CXTPControl* pDataObject, CPoint point);
    virtual void OnCustomizeDragLeave();
    virtual void OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrop, CPoint ptDrag);
    virtual void FindDropPosition(CXTPControl* pDataObject, CPoint point, CRect& rcMarker, int& nDropIndex,
                                  BOOL& bDropAfter);
    void DrawDropMarker(CDC* pDC);
    CRect GetDropMarker() const { return m_rcMarker; }
    BOOL IsDropMarkerVertical() const { return m_bMarkerVertical; }
    void SetRowBoundDrop(BOOL bRowBound) { m_bRowBoundDrop = bRowBound; }
    virtual void OnControlSelected(BOOL bSelected, CXTPControl* pControl);
    void SetStatusBarText(const CString& strText);

    // Idle update.
    virtual void OnIdleUpdateCmdUI(BOOL bDisableIfNoHandler = TRUE, BOOL bShow = TRUE);
    void UpdateDocTemplateControls();
    void UpdateCommandUI();
    // No command update while set (the outermost bar's flag counts).
    void SuspendUpdate(BOOL bSuspend) { m_bUpdateSuspended = bSuspend; }
    BOOL IsUpdateSuspended() const { return GetTopLevelBar()->m_bUpdateSuspended; }

    // Copies.
    virtual void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE);
    // Saved state (CXTPCommandBarPersist.cpp): the bar's own record, adding
    // the bar and its popups to a save list, binding loaded popup ids.
    virtual void ExchangeBarState(CXTPPropExchange* pPX);
    virtual void CollectForSave(UINT& nNextId, CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam);
    virtual void ResolvePopupIds(CXTPCommandBarList* pList);
    virtual CXTPCommandBar* Clone(BOOL bRecursive);

    // State queries.
    BOOL IsCustomizeMode() const;
    BOOL IsHelpMode() const;
    BOOL IsLayoutRTL() const;
    BOOL IsMouseLocked() const;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The bar as an accessible object; its controls are children 1..count.
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CCmdTarget* GetAccessibleCmdTarget() override { return this; }

    // The command-update record of a bar's control.
    class CCommandBarCmdUI : public CCmdUI
    {
    public:
        void Enable(BOOL bOn = TRUE) override;
        void SetCheck(int nCheck = 1) override;
        void SetText(LPCTSTR lpszText) override;

        CXTPControl* m_pControl = nullptr;
        BOOL m_bCheckChanged = FALSE;
    };

protected:
    BOOL CreateWindowOfClass(LPCTSTR lpszClass, DWORD dwExStyle, DWORD dwStyle, const RECT& rc, CWnd* pParent,
                             UINT nId);
    CXTPControl* HitTestControl(CPoint point) const;
    // TRUE when the bar has a window and the screen point is inside it;
    // rc gets the window rectangle.
    BOOL PtInWindowRect(CPoint ptScreen, CRect& rc) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseLeave();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // Row step of ProcessNavigationKey for codes 2 and 3.
    BOOL NavigateRows(int nCode);
    BOOL IsHorizontalForKeys() const;
    BOOL IsPopupToolBar() const { return m_barPosition == xtpBarPopup && m_barType == xtpBarTypeNormal; }

    // The control a child id names (null for the bar itself); FALSE for a
    // child id outside the bar.
    BOOL GetAccessibleControl(const VARIANT& varChild, CXTPControl*& pControl) const;

    // Leads from the bar's interfaces back to the bar.
    class XCmdTargetProvider : public IXTPCmdTargetProvider
    {
    public:
        explicit XCmdTargetProvider(CXTPCommandBar* pOwner) : m_pOwner(pOwner) {}
        virtual ~XCmdTargetProvider() = default;
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
        {
            return m_pOwner->ExternalQueryInterface(&riid, ppv);
        }
        STDMETHODIMP_(ULONG) AddRef() override { return m_pOwner->ExternalAddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_pOwner->ExternalRelease(); }
        CCmdTarget* STDMETHODCALLTYPE GetCmdTarget() override { return m_pOwner; }

    private:
        CXTPCommandBar* m_pOwner;
    } m_xCmdTargetProvider{this};

    int m_bIgnoreLockedState = 0; // ignores the mouse manager's lock
    int m_bHoverTracking = 1;
    int m_bHideCaretWhileTracking = 1;
    int m_nMRUWidth = 32767;
    int m_nSelected = -1;
    int m_nPopuped = -1;
    HWND m_hwndFocus = nullptr;
    UINT m_nBarID = 0;
    int m_bTracking = davTrackingNone;
    CWnd* m_pSite = nullptr;
    UINT m_nPendingFlags = 0;
    DWORD m_dwFlags = 0;
    DWORD m_dwStyle = davStyleGripper;
    CString m_strTitle;
    int m_barType = xtpBarTypeNormal;
    CXTPControls* m_pControls = nullptr;
    int m_barPosition = xtpBarNone;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CWnd* m_pOwner = nullptr;
    CSize m_szIcons;
    CSize m_szButtons;
    int m_nShowTextBelowIcons = 2;
    int m_bRightButtonExecutes = 0;
    int m_bUpdateSuspended = 0;
    int m_bInputSuspended = 0;
    int m_nSelectionKind = 0;
    int m_bCustomizable = 1;
    CRect m_rcMarker;
    int m_bMarkerVertical = 0;
    int m_bMouseStartedTracking = 0;
    int m_nLockRedraw = 0;
    CXTPPaintManager* m_pPaintManager = nullptr;
    CXTPImageManager* m_pImageManager = nullptr;
    int m_bRowBoundDrop = 0;
    int m_nTextOrientation = 0;
    CXTPControl* m_pCapturedControl = nullptr;
    CXTPToolTipContext* m_pToolTipContext = nullptr;
    CXTPCommandBarAnimation* m_pAnimation = nullptr;
    int m_nLastPromptIndex = -1;
    // Kept beside the table: closeable (toolbars set it), default button
    // style of the controls, and the separate check column of popups.
    BOOL m_bCloseable = FALSE;
    int m_nDefaultButtonStyle = 0;
    BOOL m_bSeparateCheckColumn = FALSE;
    int* m_pReturnCmd = nullptr;
    int m_nLastPressed = -1;
};
