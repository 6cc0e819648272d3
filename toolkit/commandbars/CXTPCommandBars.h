#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

class CDocTemplate;
class CWnd;
class CXTPCommandBar;
class CXTPCommandBarKeyboardTip;
class CXTPCommandBarList;
struct DAV_BARS_STATE_PARAM;
class CXTPCommandBarsContextMenus;
class CXTPCommandBarsFrameHook;
class CXTPControl;
class CXTPControlAction;
class CXTPControlActions;
class CXTPControls;
class CMenu;
class CXTPCustomizeDragContext;
class CXTPDockBar;
class CXTPImageManager;
class CXTPKeyboardManager;
class CXTPMenuBar;
class CXTPMouseManager;
class CXTPPopupBar;
class CXTPPropExchange;
class CXTPShortcutManager;
class CXTPToolBar;
class CXTPToolTipContext;

// The command bars of one frame: the menu bar, the toolbars, the four dock
// bars along the frame's edges, the context menus and what every bar
// shares (options, actions, shortcuts, tooltips, drag context, paint and
// image managers). The site frame creates it and hands it its messages.
// Reference counted; the frame holds one reference and the last release
// destroys every bar.
//
// Its paint manager, options and keyboard-cue state are read by the
// foundation's paint manager through this header: keep those inline.
class CXTPCommandBars : public CXTPCmdTarget
{
    DECLARE_DYNCREATE(CXTPCommandBars)
    friend class CXTPCommandBarsOptions;
    friend class CXTPCommandBarsFrameHook;

public:
    // Bar positions and types.
    enum {
        davBarTop = 0,
        davBarBottom,
        davBarLeft,
        davBarRight,
        davBarFloating,
        davBarPopup,
        davBarListBox,
        davBarNone
    };
    // Dock-bar window ids.
    enum { davIdDockBarTop = 59419, davIdDockBarLeft = 59420, davIdDockBarRight = 59421, davIdDockBarBottom = 59422 };
    // The rebar host and the customize command.
    enum { davIdReBar = 59396, davIdCustomize = 35001, davIdHelp = 57670 };

    CXTPCommandBars();
    ~CXTPCommandBars() override;

    // Classes the manager makes its bars of.
    static CRuntimeClass* m_pToolBarClass;
    static CRuntimeClass* m_pMenuBarClass;
    static CRuntimeClass* m_pPopupBarClass;
    static CRuntimeClass* m_pPopupToolBarClass;
    static CRuntimeClass* m_pDockBarClass;

    // Site and dock bars.
    void SetSite(CWnd* pFrame);
    CWnd* GetSite() const { return m_pFrame; }
    void CreateDockBars();
    CXTPDockBar* GetDockBar(int nIndex) const { return nIndex >= 0 && nIndex < 4 ? m_pDocks[nIndex] : nullptr; }

    // Bars.
    int GetCount() const { return static_cast<int>(m_arrBars.GetSize()); }
    CXTPToolBar* GetAt(int nIndex) const;
    int IndexOf(CXTPCommandBar* pBar) const;
    CXTPToolBar* GetToolBar(UINT nBarId) const;
    CXTPToolBar* Add(LPCTSTR lpszTitle, int nPosition, CRuntimeClass* pToolBarClass = nullptr);
    CXTPMenuBar* SetMenu(LPCTSTR lpszTitle, UINT nMenuId);
    void Remove(CXTPToolBar* pToolBar);
    void RemoveAll();
    void ToggleVisible(int nIndex);
    int GetNextVisibleBar(int nIndex, int nDirection) const;

    // Docking.
    BOOL DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect, CXTPDockBar* pDockBar);
    BOOL DockCommandBar(CXTPToolBar* pBar, int nDockBar);
    BOOL FloatCommandBar(CXTPToolBar* pBar);
    CXTPDockBar* CanDock(CPoint pt, CXTPDockBar* pMainDock = nullptr) const;

    // Managers.
    CXTPPaintManager* GetPaintManager() const
    {
        return m_pPaintManager != nullptr ? m_pPaintManager : DAVGetPaintManager();
    }
    // Adopts a reference to pPaintManager (null: none).
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPImageManager* GetImageManager() const;
    // Adopts a reference to pImageManager (null: none).
    void SetImageManager(CXTPImageManager* pImageManager);
    CXTPCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions; }
    CXTPCommandBarsOptions* GetOptions() const { return m_pOptions; }
    CXTPShortcutManager* GetShortcutManager() const { return m_pShortcutManager; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    CXTPControlActions* GetActions() const { return m_pActions; }
    CXTPCommandBarsContextMenus* GetContextMenus() const { return m_pContextMenus; }
    CXTPCustomizeDragContext* GetDragContext() const { return m_pDragContext; }
    CXTPMouseManager* GetMouseManager();
    CXTPKeyboardManager* GetKeyboardManager();
    void ClosePopups();

    // Actions.
    void EnableActions(BOOL bEnable = TRUE) { m_bEnableActions = bEnable; }
    BOOL IsActionsEnabled() const { return m_bEnableActions; }
    CXTPControlAction* CreateAction(int nId);
    CXTPControlAction* FindAction(int nId) const;

    // State.
    virtual CXTPMenuBar* GetMenuBar() const;
    // The control selected in customise mode, or null when the selection is another object.
    CXTPControl* GetDragControl() const;
    void SetDragControl(CXTPControl* pControl);
    // The customise selection: a control, or another object of a bar (a
    // ribbon tab or group). The old and the new one are told to redraw.
    CXTPCmdTarget* GetDragSelection() const { return m_pDragSelection; }
    void SetDragSelection(CXTPCmdTarget* pObject);
    BOOL IsCustomizeMode() const { return m_bCustomizeMode; }
    BOOL IsQuickCustomizeMode() const { return m_bQuickCustomizeMode; }
    void SetCustomizeMode(BOOL bMode);
    void SetQuickCustomizeMode(BOOL bMode);
    BOOL IsCustomizable() const { return m_bCustomizable; }
    void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }
    BOOL IsLayoutRTL() const;
    BOOL IsKeyboardCuesVisible() const { return m_bKeyboardCuesVisible; }
    BOOL IsKeyboardCuesFollowAlt() const { return m_bKeyboardCuesFollowAlt; }
    void ShowKeyboardCues(BOOL bShow);
    int GetKeyboardMode() const { return m_nKeyboardMode; }
    void SetKeyboardMode(int nMode) { m_nKeyboardMode = nMode; }
    UINT GetHelpId() const { return m_nIDHelpTracking; }
    void SetHelpId(UINT nHelpId) { m_nIDHelpTracking = nHelpId; }
    UINT GetMenuId() const { return m_nMenuID; }
    BOOL IsPreviewMode() const { return m_bPreviewMode; }
    BOOL IsDestroying() const { return m_bDestroying; }
    BOOL IsLayoutLocked() const { return m_bLockLayout; }
    void MarkCommandUsed(int nId);
    void ResetUsageData();
    virtual BOOL IsCommandHidden(int nId) const;
    virtual BOOL IsControlHidden(CXTPControl* pControl) const;

    // Frame skinning.
    void SetFrameHook(BOOL bEnable);
    CXTPCommandBarsFrameHook* GetFrameHook() const { return m_pFrameHook; }
    BOOL IsFrameHooked() const { return m_pFrameHook != nullptr; }
    BOOL IsDwmCaption() const;

    // Menus made by the manager.
    virtual CXTPPopupBar* GetToolbarsPopup();
    virtual void ContextMenu(CXTPToolBar* pToolBar, CPoint point);
    virtual void FillExpandPopup(CXTPCommandBar* pBar, CXTPPopupBar* pPopup);
    virtual void AddHiddenControls(CXTPToolBar* pBar, CXTPCommandBar* pPopup);
    virtual UINT GetActiveDocTemplate();
    virtual void OnToolBarAdded(CXTPToolBar* pToolBar);
    virtual void OnToolBarRemoved(CXTPToolBar* pToolBar);
    virtual CXTPToolBar* AddCustomBar(LPCTSTR lpszTitle, UINT nBarId, BOOL bTearOffBar = FALSE);
    virtual void OnTrackingModeChanged(CXTPCommandBar* pBar, int nMode);

    // Frame integration.
    virtual void RecalcFrameLayout(BOOL bDelay = FALSE);
    void UpdateFrameLayout();
    void OnSetPreviewMode(BOOL bPreview);
    BOOL OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL PreTranslateFrameMessage(MSG* pMsg);

    // Popup tracking and keyboard access (CXTPCommandBarsTracking.cpp).
    // Shows pPopup at (x, y) and runs its loop until it closes. Flags are
    // the TPM_ values: 0x1 recurse, 0x2 right button, 0x8 right align,
    // 0x20 bottom align, 0x80 no notify, 0x100 return the chosen command
    // (0 for none) instead of sending it; otherwise TRUE, 0 when the popup
    // could not be shown.
    static int TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpExclude = nullptr,
                              CWnd* pWndOwner = nullptr);
    // The same for a menu, loaded into a popup bar of pCommandBars (may be null).
    static int TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpExclude, CWnd* pWndOwner,
                              CXTPCommandBars* pCommandBars);
    // The modal loop of a tracked popup, while it tracks.
    static void PumpTrackingLoop(CXTPCommandBar* pBar);
    // Alt+letter: TRUE when the key selected (and maybe ran) a control.
    virtual BOOL HandleMnemonicKey(UINT nChar);
    CXTPControl* FindMnemonicControl(CXTPCommandBar* pBar, UINT nChar, BOOL& bAmbiguous);
    CXTPControl* NextMnemonicCandidate(CXTPControls* pControls, int nStart);
    // Moves the keyboard focus to pBar, or to the next (+1) or previous
    // (-1) visible bar.
    BOOL ActivateBar(CXTPCommandBar* pBar, int nDirection = 0);
    void SetShiftCancelsMnemonics(BOOL bCancels) { m_bShiftCancelsMnemonics = bCancels; }
    void RedrawCommandBars();
    void RedrawBars();

    // Bar state under a profile (CXTPCommandBarsState.cpp).
    void SaveBarState(LPCTSTR lpszProfileName, BOOL bOnlyCustomized = TRUE);
    void LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent = FALSE);
    virtual void CollectBarsToSave(CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam);
    virtual BOOL StoreBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pList);
    virtual BOOL ReadBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pList);
    virtual void MergeLoadedBars(CXTPCommandBarList* pList, BOOL bSilent);
    CString GetStateFilePath(LPCTSTR lpszProfileName) const;
    void SetStateFilePath(LPCTSTR lpszPath) { m_strStateFile = lpszPath; }
    // Merge changed toolbars without asking, taking bAnswer as the answer.
    void SetSilentUpdate(BOOL bSilent, BOOL bAnswer)
    {
        m_bSilentUpdate = bSilent;
        m_bUpdateAnswer = bAnswer;
    }

    // Options under a profile ("%s-Options").
    void SaveOptions(LPCTSTR lpszProfileName);
    void LoadOptions(LPCTSTR lpszProfileName);

    // Keyboard tips (CXTPCommandBarsKeyboardTips.cpp): letters over the
    // controls of one bar, shown while the options allow them.
    void ShowKeyboardTips(CXTPCommandBar* pBar, int nLevel = 1);
    void HideKeyboardTips();
    int GetKeyboardTipsLevel(CXTPCommandBar* pBar) const;
    void CreateKeyboardTips(CXTPCommandBar* pBar);
    // Takes ownership of pTip (a window not created yet).
    void AddKeyboardTip(CXTPCommandBarKeyboardTip* pTip) { m_arrKeyboardTips.Add(pTip); }
    int GetKeyboardTipCount() const { return static_cast<int>(m_arrKeyboardTips.GetSize()); }
    CXTPCommandBarKeyboardTip* GetKeyboardTip(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetKeyboardTipCount() ? m_arrKeyboardTips[nIndex] : nullptr;
    }
    CXTPCommandBar* GetKeyboardTipsBar() const { return m_pKeyboardTipsBar; }
    // Destroys and removes one tip.
    void RemoveKeyboardTip(int nIndex);
    // Characters typed into the shown tips so far.
    int GetKeyboardTipsTyped() const { return m_nKeyboardTipsTyped; }
    void SetKeyboardTipsTyped(int nTyped) { m_nKeyboardTipsTyped = nTyped; }

protected:
    int m_nKeyboardTipsTyped = 0;
    BOOL m_bShiftCancelsMnemonics = FALSE;
    CArray<CXTPCommandBarKeyboardTip*, CXTPCommandBarKeyboardTip*> m_arrKeyboardTips;
    CXTPCommandBar* m_pKeyboardTipsBar = nullptr;
    int m_nKeyboardMode = 0;
    CXTPCustomizeDragContext* m_pDragContext = nullptr;
    CXTPPaintManager* m_pPaintManager = nullptr;
    CXTPImageManager* m_pImageManager = nullptr;
    CXTPCmdTarget* m_pDragSelection = nullptr;
    UINT m_nMenuID = 0;
    BOOL m_bCustomizeMode = FALSE;
    BOOL m_bCustomizable = FALSE;
    BOOL m_bEnableActions = FALSE;
    BOOL m_bQuickCustomizeMode = FALSE;
    BOOL m_bSilentUpdate = FALSE;
    BOOL m_bUpdateAnswer = FALSE;
    CString m_strStateFile;
    CXTPCommandBarsOptions* m_pOptions = nullptr;
    CXTPCommandBarsContextMenus* m_pContextMenus = nullptr;
    CArray<CXTPToolBar*, CXTPToolBar*> m_arrBars;
    CXTPDockBar* m_pDocks[4] = {};
    CWnd* m_pFrame = nullptr;
    CXTPToolTipContext* m_pToolTipContext = nullptr;
    CXTPMouseManager* m_pMouseManager = nullptr;
    CXTPKeyboardManager* m_pKeyboardManager = nullptr;
    BOOL m_bKeyboardCuesVisible = TRUE;
    CXTPShortcutManager* m_pShortcutManager = nullptr;
    UINT m_nIDHelpTracking = 0;
    CXTPControlActions* m_pActions = nullptr;
    CXTPCommandBarsFrameHook* m_pFrameHook = nullptr;
    BOOL m_bFrameHookOwned = FALSE;
    BOOL m_bLockLayout = FALSE;
    BOOL m_bKeyboardCuesFollowAlt = FALSE;
    BOOL m_bRightToLeft = FALSE;
    BOOL m_bPreviewMode = FALSE;
    BOOL m_bDestroying = FALSE;

private:
    void DetachBar(CXTPToolBar* pToolBar);
};
