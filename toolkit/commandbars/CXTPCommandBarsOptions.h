#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CArchive;
class CXTPCommandBars;
class CXTPPropExchange;

// The set of command ids behind personalised menus (only the keys count).
using CXTPCommandSet = CMap<UINT, UINT, BOOL, BOOL>;

// The behaviour switches shared by every bar of one command-bars object,
// with the hidden and used command sets and the changed flag that tells the
// owner a customisation happened since the last save.
//
// Saved form (DoPropExchange), in this order: "Schema" (42);
// "AlwaysShowFullMenus", "ShowFullAfterDelay", "ToolBarScreenTips",
// "ToolBarAccelTips", "LargeIcons"; from schema 8 "UsedCommands"; from
// schema 8 (or the user-options form) "Animation" - the user-options form
// (profile "%s-Options") stops here; "SyncFloatingBars",
// "ShowExpandButtonAlways", "IconsSize", "LargeIconsSize"; "HiddenCommands";
// the paint manager's "IconsWithShadow", "UseDisabledIcons",
// "UseFadedIcons"; from schema 8 "SyncFloatingBars" and
// "ShowExpandButtonAlways" again, "DblClickFloat", "ShowTextBelowIcons",
// "AltDragCustomization", "AutoHideUnusedPopups", "PopupIconsSize"; from
// schema 9 "KeyboardCuesUse", "KeyboardCuesShow"; from schema 39
// "AutoScaleDpiGalleryItems", "AutoScaleDpiToolbarIcons". A command set is
// one binary value (the map's archive form: count, then id and flag pairs)
// where the back end holds binary values, else a section of "Item%i" ids
// after its count. Values that are missing, of another type or size, or
// unreadable take their defaults.
class CXTPCommandBarsOptions : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPCommandBarsOptions)
public:
    // Keyboard cues: use and show modes.
    enum {
        davKeyboardCuesUseMenuOnly = 0x0,
        davKeyboardCuesUseAll = 0x1,
        davKeyboardCuesUseNone = 0x2,
        davKeyboardCuesUseNoFirstLetter = 0x4
    };
    enum { davKeyboardCuesShowAlways = 0, davKeyboardCuesShowNever = 1, davKeyboardCuesShowWindowsDefault = 2 };

    CXTPCommandBarsOptions();
    ~CXTPCommandBarsOptions() override = default;

    // Mode 0 always, 1 never, 2 as the system shows them.
    void SetKeyboardCuesShow(int nMode);
    int GetKeyboardCuesShow() const { return keyboardCuesShow; }
    void DoPropExchange(CXTPPropExchange* pPX, BOOL bUserOptionsOnly = FALSE);
    void Serialize(CArchive& ar) override;
    BOOL IsAutoScaleToolbarIcons() const { return bAutoScaleDpiToolbarIcons; }

    BOOL bAlwaysShowFullMenus = TRUE; // "AlwaysShowFullMenus"
    BOOL bShowFullAfterDelay = TRUE; // "ShowFullAfterDelay"
    BOOL bToolBarScreenTips = TRUE; // "ToolBarScreenTips"
    BOOL bToolBarAccelTips = FALSE; // "ToolBarAccelTips"
    BOOL bLargeIcons = FALSE; // "LargeIcons"
    BOOL bSyncFloatingBars = TRUE; // "SyncFloatingBars"
    BOOL bShowExpandButtonAlways = TRUE; // "ShowExpandButtonAlways"
    BOOL bDblClickFloat = FALSE; // "DblClickFloat"
    BOOL bShowTextBelowIcons = FALSE; // "ShowTextBelowIcons"
    BOOL bAltDragCustomization = TRUE; // "AltDragCustomization"
    BOOL bAutoHideUnusedPopups = TRUE; // "AutoHideUnusedPopups"
    BOOL bDirtyState = FALSE; // changed since the last save or load
    BOOL bShowPopupBarToolTips = FALSE; // controls of popup bars show tooltips
    BOOL bShowContextMenuAccelerators = FALSE; // shortcut texts in context menus too
    int animationType = 0; // "Animation"
    BOOL bAutoUpdateShortcuts = TRUE; // bars fill shortcut texts from the shortcut manager
    int keyboardCuesUse = davKeyboardCuesUseAll; // "KeyboardCuesUse"
    BOOL bUseStatusBarMessages = TRUE; // the status bar shows the prompt of the hot control
    CSize szIcons; // "IconsSize", 0 x 0 = automatic
    CSize szLargeIcons; // "LargeIconsSize", 0 x 0 = automatic
    CSize szPopupIcons; // "PopupIconsSize", 0 x 0 = automatic
    BOOL bUseNumpadMnemonics = FALSE; // numpad digits count as mnemonic keys
    BOOL bUseSystemSaveBitsStyle = TRUE; // popup windows with the save-bits class style
    BOOL bWrapLargePopups = FALSE; // popups taller than the screen lay out in columns
    BOOL bDisableCommandIfNoHandler = TRUE; // idle update disables controls nobody handles
    CXTPCommandSet m_mapHiddenCommands; // "HiddenCommands"
    CXTPCommandSet m_mapUsedCommands; // "UsedCommands"
    BOOL bShowKeyboardTips = FALSE; // keyboard tips are shown
    BOOL bAutoScaleDpiGalleryItems = TRUE; // "AutoScaleDpiGalleryItems"
    BOOL bAutoScaleDpiToolbarIcons = TRUE; // "AutoScaleDpiToolbarIcons"
    BOOL bUpperCaseTabCaptions = FALSE; // ribbon tab captions are shown in upper case
    CXTPCommandBars* m_pCommandBars = nullptr; // the owner
    int keyboardCuesShow = davKeyboardCuesShowAlways; // "KeyboardCuesShow"

private:
    void ExchangeCommandSet(CXTPPropExchange* pPX, LPCTSTR pszKey, CXTPCommandSet& set);
};
