#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBar.h"

class CXTPDockBar;
class CXTPDockContext;
class CXTPPopupBar;

// A dockable and floatable bar (the program's toolbars and, through
// CXTPMenuBar, its menu bar): its window (docked as a child of a dock bar,
// floating as a pop-up owned by the frame), visibility and temporary
// hiding, docking requests, the docked and floating layouts with the
// expand ("Toolbar Options") and close buttons, reset to the snapshot
// taken when its resource loads, and the drags of its dock context.
// Layout modes are the control-bar layout bits (kMode*).
class CXTPToolBar : public CXTPCommandBar
{
    DECLARE_SERIAL(CXTPToolBar)
    friend class CXTPCommandBars;

public:
    static constexpr DWORD kStyleFloating = 0x86000100;
    static constexpr DWORD kStyleDocked = 0x46000100;
    static constexpr DWORD kSyncActive = 0x100;

    enum : DWORD {
        kModeStretch = 0x01,
        kModeHorz = 0x02,
        kModeMRUWidth = 0x04,
        kModeHorzDock = 0x08,
        kModeVertDock = 0x10,
        kModeLengthY = 0x20,
        kModeCommit = 0x40,
        kModeHideWrap = 0x80
    };
    // Extent reserved for the expand button at the end of a docked bar.
    static constexpr int kExpandButtonExtent = 11;
    static constexpr UINT kIdResetQuestion = 9173;

    CXTPToolBar();
    ~CXTPToolBar() override;

    // A plain child toolbar (no docking, no floating, no dock context).
    BOOL CreateToolBar(DWORD dwStyle, CWnd* pParentWnd, UINT nID);
    CXTPDockContext* GetDockContext() const { return m_pDockContext; }
    BOOL IsVisibleOnScreen() const { return m_hWnd != nullptr && m_bVisible && ::IsWindowVisible(m_hWnd); }

    CRect GetBorders() override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    virtual CSize CalcDockingLayout(int nLength, DWORD dwMode, int nWidth = 0);
    // Back to the snapshot (or the resource); bAsk asks string 9173 first.
    virtual void Reset(BOOL bAsk);
    virtual BOOL ShouldSaveControls() const;
    // Fills pPopup with the add-or-remove list of this toolbar.
    void FillCustomizePopup(CXTPCommandBar* pPopup);
    // Resizable bars (the dialog bar) take a border drag here.
    virtual void ResizeBar(const CRect& /*rc*/, int /*nHitTest*/) {}
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;

    BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE) override;
    void SetVisible(BOOL bVisible) override;
    BOOL IsVisible() const override { return m_bVisible; }
    BOOL SetPosition(int nPosition) override;
    void OnRecalcLayout() override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    // Makes the window when missing and turns it into a floating pop-up or
    // a docked child of pParent.
    virtual BOOL CreateBarWindow(CWnd* pParent, BOOL bFloating);
    void SetTemporaryHidden(BOOL bHidden);

    // Saved state (CXTPToolBarState.cpp).
    class CToolBarInfo;
    void ExchangeBarState(CXTPPropExchange* pPX) override;
    virtual void FillStateRecord(CToolBarInfo* pInfo);
    virtual void ApplyStateRecord(CToolBarInfo* pInfo);
    // Takes a loaded copy of this bar; nAnswer 0 asks when needed, 6 (Yes)
    // keeps the resource's bar, 7 (No) keeps the user's.
    virtual void MergeSavedBar(CXTPToolBar* pLoaded, BOOL bSilent, int nAnswer);
    BOOL IsTemporaryHidden() const { return m_bTemporaryHidden; }

    CXTPDockBar* GetDockBar() const { return m_pDockBar; }
    void SetDockBar(CXTPDockBar* pDockBar) { m_pDockBar = pDockBar; }
    BOOL IsBuiltIn() const { return m_bBuiltIn; }
    void SetBuiltIn(BOOL bBuiltIn) { m_bBuiltIn = bBuiltIn; }
    BOOL IsTearOffBar() const { return m_bTearOff; }
    void SetTearOffBar(BOOL bTearOff) { m_bTearOff = bTearOff; }
    // Whether the toolbars context menu and the customize dialog offer the bar.
    BOOL IsContextMenuPresent() const { return m_bContextMenuPresent; }
    void SetContextMenuPresent(BOOL bPresent) { m_bContextMenuPresent = bPresent; }
    BOOL IsCustomizeDialogPresent() const { return m_bCustomizeDialogPresent; }
    void SetCustomizeDialogPresent(BOOL bPresent) { m_bCustomizeDialogPresent = bPresent; }
    BOOL IsExpandButtonShown() const { return m_bShowExpandButton; }
    // Hiding also removes an expand button already made.
    void ShowExpandButton(BOOL bShow);

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    // The found or newly appended temporary control of that class and id.
    CXTPControl* FindOrAddSpecial(CRuntimeClass* pClass, int nId);
    CRect GripperBand();

    CXTPDockBar* m_pDockBar = nullptr;
    CXTPDockContext* m_pDockContext = nullptr;
    int m_bBuiltIn = 1;
    int m_bTearOff = 0;
    int m_bContextMenuPresent = 1;
    int m_bCustomizeDialogPresent = 1;
    int m_bSavedVisible = 0;
    int m_bTemporaryHidden = 0;
    int m_bShowExpandButton = 1;
    int m_bInRecalcLayout = 0;
    int m_bVisible = 1;
};
