#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"
#include "toolkit/ribbon/CXTPRibbonTabContextHeader.h"

class CXTPCommandBarKeyboardTip;
class CXTPCommandBarsFrameHook;
class CXTPControlPopup;
class CXTPPopupToolBar;
class CXTPPopupBar;
class CXTPRibbonControlTab;
class CXTPRibbonGroup;
class CXTPRibbonPaintManager;
class CXTPRibbonQuickAccessControls;
class CXTPRibbonTab;
class CXTPTabPaintManager;

// What the site gets with the tab-changing and tab-changed notifications.
struct DAV_RIBBON_TAB_NOTIFY : DAV_CONTROL_NOTIFY
{
    CXTPRibbonTab* pTab = nullptr;
};

// The ribbon: a menu bar showing a caption band, a row of tabs and the
// groups of the selected tab. The tabs are the items of its tab control;
// the controls of all groups of all tabs are members of the bar's controls
// and are hidden (reason 0x80) while their group is not on the selected tab.
class CXTPRibbonBar : public CXTPMenuBar, public CXTPRibbonScrollableBar
{
    DECLARE_SERIAL(CXTPRibbonBar)
public:
    // Option flags of controls on the ribbon.
    enum {
        davOptionRightAligned = 0x1,
        davOptionNoKeyboardTip = 0x2,
        davOptionRibbonMenu = 0x8,
        davOptionNoQuickAccess = 0x10,
        davOptionInTabRow = 0x100
    };
    // Hide reasons the ribbon sets.
    enum { davHideNoRoom = 0x2, davHideTabRow = 0x4, davHideNotSelectedTab = 0x80 };
    // Notifications sent to the site before and after the selected tab changes.
    enum { davTabChanging = -552, davTabChanged = -551 };
    // The message the site gets after the bar was minimised or restored.
    static constexpr UINT kMinimizedChanged = 0x286D;
    static constexpr int kTabControlId = 9604;
    static constexpr UINT kIdleUpdateCmdUI = 0x363;
    // Asks the frame for its system menu at a screen point.
    static constexpr UINT kPopupSystemMenu = 0x313;
    static constexpr int kQuickAccessCustomizeId = 9603;
    static constexpr int kQuickAccessMoreId = 9611;

    CXTPRibbonBar();
    ~CXTPRibbonBar() override;

    BOOL IsRibbonBar() const override { return TRUE; }
    BOOL IsInRibbonCaption(const CRect& rc) const override;
    CSize CalcDockingLayout(int nLength, DWORD dwMode, int nWidth = 0) override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    void SetVisible(BOOL bVisible) override;
    BOOL IsKeyboardCuesVisible() const override;
    void DestroyCommandBar() override;
    CSize GetButtonSize() const override;
    // Tips of tabs first; a group control's titled tip opens below the groups.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The menu bar's idle update, then the frame title check.
    void OnIdleUpdateCmdUI(BOOL bDisableIfNoHandler = TRUE, BOOL bShow = TRUE) override;
    // Selects the tab of the control's group, then scrolls the groups to it.
    void EnsureVisible(CXTPControl* pControl) override;

    virtual void SetMinimized(BOOL bMinimized);
    virtual int GetTabsHeight() const;
    virtual int GetGroupsHeight() const;
    virtual int GetGroupClientHeight() const;
    virtual int CalcGroupsHeight(int nClientHeight) const;
    virtual int GetGroupsFullHeight() const;
    // Non-zero cancels the change.
    virtual LRESULT OnTabChanging(CXTPRibbonTab* pTab);
    virtual void OnTabChanged(CXTPRibbonTab* pTab);

    // Tabs.
    CXTPRibbonTab* AddTab(LPCTSTR lpszCaption);
    CXTPRibbonTab* InsertTab(int nIndex, CXTPRibbonTab* pTab);
    int GetTabCount() const;
    CXTPRibbonTab* GetTab(int nIndex) const;
    CXTPRibbonTab* GetSelectedTab() const;
    void SetCurSel(int nIndex);
    CXTPRibbonGroup* FindGroup(int nId) const;
    CXTPRibbonControlTab* GetControlTab() const { return m_pControlTab; }
    CXTPRibbonQuickAccessControls* GetQuickAccessControls() const { return m_pQuickAccessControls; }
    // The application button (a CXTPRibbonControlSystemButton), one of the bar's controls.
    CXTPControl* GetSystemButton() const { return m_pControlSystemButton; }
    void SetSystemButton(CXTPControl* pControl) { m_pControlSystemButton = pControl; }
    // The tab control, the quick-access buttons and the system button.
    BOOL IsRibbonPart(CXTPControl* pControl) const;
    // The tab with the mouse over it gets the hot state.
    CXTPTabPaintManager* GetTabPaintManager() const;

    // Shows the controls of the tab's visible groups and hides all others
    // (reason 0x80); every group control is hidden while minimised.
    void UpdateGroupControlsVisibility(CXTPRibbonTab* pTab);
    // Lays the tab row and the groups out in the given size.
    void RecalcLayout(int nWidth, int nHeight);
    // Builds the headers of runs of adjacent tabs of one context.
    void CreateContextHeaders();

    // Queries of the painters and the other ribbon classes.
    CXTPRibbonPaintManager* GetRibbonPaintManager() const;
    CXTPCommandBarsFrameHook* GetFrameHook() const;
    BOOL IsFrameHooked() const { return GetFrameHook() != nullptr; }
    BOOL IsDwmFrame() const;
    BOOL IsFrameActive() const;
    int GetFrameBorderTop() const;
    BOOL HasCaptionBand() const { return IsFrameHooked() || m_bShowCaptionAlways; }
    // The ribbon painter's caption height, 0 without caption band; with the
    // quick-access toolbar above, at least its height.
    int GetCaptionHeight() const;
    // The tallest of the button height and the visible quick-access controls, plus the spacing.
    int CalcQuickAccessHeight() const;
    // The system button's popup is a backstage view that is shown.
    BOOL IsBackstageVisible() const;
    // While the backstage is shown only the system button, the caption
    // buttons and ribbon menu entries keep their own state.
    int GetControlEnabled(const CXTPControl* pControl) const override;
    BOOL IsGroupsVisible() const;
    BOOL IsMinimized() const { return m_bMinimized; }
    BOOL IsTabsVisible() const { return m_bTabsVisible; }
    void SetTabsVisible(BOOL bVisible) { m_bTabsVisible = bVisible; }
    void SetGroupsVisible(BOOL bVisible) { m_bGroupsVisible = bVisible; }
    BOOL IsQuickAccessBelow() const { return m_bQuickAccessBelow; }
    void SetQuickAccessBelow(BOOL bBelow) { m_bQuickAccessBelow = bBelow; }
    BOOL IsShownBySize() const { return m_bShownBySize; }
    BOOL IsAllowMinimize() const { return m_bAllowMinimize; }
    void AllowMinimize(BOOL bAllow) { m_bAllowMinimize = bAllow; }
    void SetMinimumFrameHeight(int nHeight) { m_nMinimumFrameHeight = nHeight; }
    void SetShowCaptionAlways(BOOL bShow) { m_bShowCaptionAlways = bShow; }
    int GetMinimumWidth() const { return m_nMinimumWidth; }
    void SetGroupsHeight(int nHeight) { m_nGroupsHeight = nHeight; }
    void SetGroupClientHeight(int nHeight) { m_nGroupClientHeight = nHeight; }
    CRect GetCaptionRect() const { return m_rcCaption; }
    CRect GetTabRowRect() const { return m_rcTabControl; }
    CRect GetGroupsRect() const override { return m_rcGroups; }
    CXTPRibbonTabContextHeaders* GetContextHeaders() { return &m_contextHeaders; }
    void SetGroupExpanded() { m_bGroupReducedChanged = TRUE; }
    CXTPRibbonGroup* GetHotGroup() const { return m_pHighlightedGroup; }
    // The visible group of the selected tab under the point; none outside the
    // shown groups or on a scroll button.
    CXTPRibbonGroup* HitTestGroup(CPoint point) const override;
    // One step of 40 pixels; the groups layout clamps the result.
    void OnGroupsScroll(BOOL bScrollLeft) override;
    // With a frame hook, a changed frame text marks the bar for a redraw at the next committed layout.
    void UpdateFrameTitle();
    BOOL IsTitleChanged() const { return m_bTitleChanged; }
    // The frame's non-client code for a point of the caption band: 0, HTCAPTION, HTSYSMENU or HTTOP.
    int HitTestCaption(CPoint point) const;
    void SetHotGroup(CXTPRibbonGroup* pGroup) { m_pHighlightedGroup = pGroup; }
    // With a frame hook: the caption buttons, the header span and the title.
    void LayoutCaptionBand();
    // Creates, updates or removes the caption button of a system command; a
    // shown one takes its width from the right of rcHeader.
    void AddCaptionButton(int nId, BOOL bShow, BOOL bEnabled, CRect& rcHeader);
    CRect GetTitleRect() const { return m_rcTitle; }
    CRect GetHeaderRect() const { return m_rcHeader; }
    CString GetFrameTitle() const { return m_strFrameTitle; }

    // Keyboard access (CXTPRibbonBarKeyboard.cpp). Level 1 tips: the
    // quick-access controls, the tabs, the system button (the free controls
    // when there are no tabs); level 2: the selected tab's groups.
    void CreateKeyboardTips() override;
    void OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip) override;
    // Alt, Alt+digit (the n-th quick-access control) and the tabs' access letters.
    BOOL HandleKeyMenu(UINT nChar) override;
    BOOL ProcessNavigationKey(int nCode) override;
    // While tracking: the wheel moves the tab selection, F10 ends tracking.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // The tip text of the n-th (from 1) visible quick-access control; empty past the last one that gets a tip.
    static CString GetQuickAccessTipText(int nNumber);
    // A new popup with a copy of the tab's groups, opened by the minimised ribbon's tabs.
    virtual CXTPPopupToolBar* CreateTabPopupToolBar(CXTPRibbonTab* pTab);

    // Saved state, copies and customisation (CXTPRibbonBarState.cpp). Only a
    // customisable ribbon saves, copies and takes drops on its toolbar
    // record, tabs, groups and system button; every ribbon keeps its
    // quick-access controls and its below and minimised flags.
    void ExchangeBarState(CXTPPropExchange* pPX) override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    // Takes the saved copy without asking.
    void MergeSavedBar(CXTPToolBar* pLoaded, BOOL bSilent, int nAnswer) override;
    void CollectForSave(UINT& nNextId, CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam) override;
    void ResolvePopupIds(CXTPCommandBarList* pList) override;
    // No marker on the system button or a quick-access control; on the empty
    // part of a group of the selected tab, the group's start.
    void FindDropPosition(CXTPControl* pDataObject, CPoint point, CRect& rcMarker, int& nDropIndex,
                          BOOL& bDropAfter) override;
    void OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrop, CPoint ptDrag) override;
    // Tells the site, refreshes the menu and the commands, lays out again.
    void Reset(BOOL bAsk) override;

    // The quick-access toolbar and the ribbon's context menus.
    class CControlQuickAccessMorePopup;
    class CControlQuickAccessCommand;
    // The toolkit menus the ribbon shows and the commands of their entries.
    enum {
        kMenuQuickAccess = 9601,
        kMenuContext = 9602,
        kIdQuickAccessRemove = 9605,
        kIdQuickAccessAdd = 9606,
        kIdQuickAccessCustomize = 9607,
        kIdQuickAccessShowBelow = 9608,
        kIdQuickAccessShowAbove = 9610,
        kIdMinimizeRibbon = 9612,
        kIdQuickAccessCommands = 9613,
        kIdQuickAccessLabel = 9614,
        kIdQuickAccessMoreCommands = 9616,
        kIdQuickAccessMenuBelow = 9617,
        kIdQuickAccessMenuAbove = 9618
    };
    static constexpr UINT kIdsCustomize = 9161;
    BOOL IsQuickAccessVisible() const { return m_bQuickAccessVisible; }
    void ShowQuickAccess(BOOL bShow) { m_bQuickAccessVisible = bShow; }
    BOOL IsQuickAccessCustomizable() const { return m_bQuickAccessCustomizable; }
    void SetQuickAccessCustomizable(BOOL bCustomizable) { m_bQuickAccessCustomizable = bCustomizable; }
    void AllowQuickAccessDuplicates(BOOL bAllow) { m_bAllowQuickAccessDuplicates = bAllow; }
    void SetQuickAccessIconId(int nIconId) { m_nQuickAccessIconId = nIconId; }
    CRect GetQuickAccessRect() const { return m_rcQuickAccess; }
    int GetQuickAccessHeight() const { return m_nQuickAccessHeight; }
    CXTPControlPopup* GetQuickAccessCustomizeButton() const { return m_pControlQuickAccess; }
    CXTPControlPopup* GetQuickAccessMoreButton() const { return m_pControlQuickAccessMore; }
    // The customise and overflow buttons, and members of the quick-access list.
    BOOL IsQuickAccessControl(CXTPControl* pControl) const;
    BOOL IsQuickAccessControlAllowed(CXTPControl* pControl) const;
    // The context menu for a control; the caller releases it. Null without control.
    virtual CXTPPopupBar* CreateContextMenu(CXTPControl* pControl);
    // The overflow popup: the controls hidden for lack of room, then the customise button.
    virtual CXTPPopupBar* CreateMoreQuickAccessPopup();
    // Builds, tracks and releases the context menu of a control at a client point of its bar.
    void ShowContextMenu(CPoint point, CXTPControl* pControl);
    void OnPopupRButtonUp(CXTPCommandBar* pBar, CPoint point) override;

protected:
    // Free controls of the bar, laid out in the tab row.
    BOOL IsTabRowControl(CXTPControl* pControl) const;
    // Places a tab-row control at x (left) or ending at x (right) and moves x on.
    void PlaceTabRowControl(CXTPControl* pControl, int& x, BOOL bRight);
    // Places the system button (none: nothing); where the tab row goes on.
    int PlaceSystemButton();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnMouseLeave();
    // Over the ribbon the wheel moves the tab selection.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSysColorChange();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The customise selection's outline when it lies on this bar.
    void DrawDragSelection(CDC* pDC);
    // Selects the tab from the keyboard and shows its groups' tips, or its popup when minimised.
    void SelectTabByKeyboard(CXTPRibbonTab* pTab);

    CRect m_rcCaption;
    CRect m_rcTitle;
    CRect m_rcHeader;
    CRect m_rcQuickAccess;
    BOOL m_bShownBySize = TRUE;
    BOOL m_bGroupsVisible = TRUE;
    BOOL m_bTabsVisible = TRUE;
    BOOL m_bQuickAccessBelow = FALSE;
    BOOL m_bQuickAccessVisible = TRUE;
    BOOL m_bAllowQuickAccessDuplicates = FALSE;
    BOOL m_bQuickAccessCustomizable = TRUE;
    BOOL m_bGroupReducedChanged = FALSE;
    int m_nQuickAccessHeight = 0;
    BOOL m_bAllowMinimize = TRUE;
    CXTPRibbonQuickAccessControls* m_pQuickAccessControls = nullptr;
    CXTPRibbonControlTab* m_pControlTab = nullptr;
    CXTPControlPopup* m_pControlQuickAccess = nullptr;
    CXTPControlPopup* m_pControlQuickAccessMore = nullptr;
    CXTPControl* m_pControlSystemButton = nullptr;
    BOOL m_bTabClickedSelected = FALSE;
    int m_nMinimumWidth = 250;
    int m_nMinimumFrameHeight = -1;
    CXTPRibbonTabContextHeaders m_contextHeaders;
    int m_nGroupsHeight = 0;
    int m_nGroupClientHeight = 0;
    BOOL m_bMinimized = FALSE;
    BOOL m_bShowCaptionAlways = TRUE;
    CString m_strFrameTitle;
    BOOL m_bTitleChanged = FALSE;
    int m_nQuickAccessSpacing = 4;
    int m_nQuickAccessIconId = -1;

    // The scrolling mixin's data.
    CRect m_rcTabControl;
    CRect m_rcGroups;
    // On a DWM frame the frame's own caption buttons get the mouse.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    // Headers pushed into the header span, each at least 40 px wide, and the title moved off them.
    void FitContextHeaders();
    // The frame's default handling of a non-client mouse message at a client point.
    void SendFrameNcMouse(UINT nMessage, int nCode, CPoint point);
    // Where the header span starts right of the quick-access toolbar above the tabs.
    int GetQuickAccessHeaderLeft() const;
    // Deletes the headers and clears the tabs' links to them.
    void RemoveContextHeaders();
    // A left press on the caption band with a frame code: system menu, move or size.
    void OnCaptionPress(int nCode, CPoint point);
    // Quick-access layout: the band's rectangle, then its controls from x on;
    // returns where the tab strip starts.
    void CalcQuickAccessRect(int nWidth);
    int PlaceQuickAccessControls(int nWidth, int x);
    BOOL IsSystemButtonTabStyle() const;
    // Adds a copy of a control to the quick-access toolbar.
    void AddToQuickAccess(CXTPControl* pControl);
    afx_msg LRESULT OnQuickAccessCommand(WPARAM wParam, LPARAM lParam);
    afx_msg void OnQuickAccessPosition(UINT nId);
    BOOL m_bInsertingQuickAccess = FALSE;
};
