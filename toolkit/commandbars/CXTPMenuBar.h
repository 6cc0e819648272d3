#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"

class CMenu;
class CXTPMenuBarMDIMenus;

// The frame's menu bar: a toolbar that stretches over its row and holds the
// items of a menu resource. It takes the frame's Windows menu away (and
// gives it back when the frame goes), opens keyboard navigation on the
// menu key, keeps one control list per document-template menu of an MDI
// frame and shows the maximized MDI child's window buttons at its end. It
// watches the frame, the MDI client and the active child through the hook
// manager.
class CXTPMenuBar : public CXTPToolBar
{
    DECLARE_SERIAL(CXTPMenuBar)
public:
    // Posted to itself so the MDI buttons follow after a change settled.
    static constexpr UINT_PTR kRefreshTimer = 12223;
    static constexpr UINT kIdWindowIcons = 9102;
    static constexpr UINT kGetChildIcon = 0x2860;

    CXTPMenuBar();
    ~CXTPMenuBar() override;

    // The items of menu resource nIDMenu become the controls.
    virtual BOOL LoadMenuBar(UINT nIDMenu);
    virtual void SwitchMDIMenu(UINT nIDMenu, CMenu* pMenu);
    virtual void UpdateMDIButtons();
    void RefreshMDIChild();
    void OnMDISetMenu(HMENU hMenu);
    // The active MDI child (null for none) and whether it is maximized.
    HWND GetActiveMDIChild(BOOL* pbMaximized = nullptr) const;
    BOOL PrepareMDIMenusForSave();
    // Saved state (CXTPMenuBarState.cpp): the toolbar record, "ResourceId", the customized per-template menus.
    void ExchangeBarState(CXTPPropExchange* pPX) override;
    BOOL ShouldSaveControls() const override;
    void Reset(BOOL bAsk) override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    void ResetFrameMenuState();

    // The hook filter of the frame, the MDI client and the hooked child:
    // TRUE when the message was consumed.
    BOOL OnFrameMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult);
    int BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    UINT GetDefaultMenuId() const { return m_nIDResource; }
    UINT GetCurrentMenuId() const { return m_nIDResourceCurrent; }
    HMENU GetSavedFrameMenu() const { return m_hMenuSaved; }
    CXTPMenuBarMDIMenus* GetMDIMenus() const { return m_pMDIMenus; }
    HWND GetHookedChild() const { return m_hWndActiveChild; }

protected:
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    void AttachFrame();
    void HookActiveMDIChild(HWND hChild);
    void GiveBackFrameMenu();
    HWND GetMDIClient() const;
    // Adds or removes one window button at the end of the bar.
    void SyncMDIButton(int nId, LPCTSTR lpszCaption, BOOL bWanted);

    int m_bMDIApp = 0;
    HWND m_hWndActiveChild = nullptr;
    HMENU m_hMenuSaved = nullptr;
    UINT m_nIDResource = 0;
    UINT m_nIDResourceCurrent = 0;
    CXTPMenuBarMDIMenus* m_pMDIMenus = nullptr;
    int m_bDirtyMenu = 0;
    HWND m_hWndFrameHooked = nullptr;
    HWND m_hWndClientHooked = nullptr;
};
