#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

class CDC;
class CXTPCommandBars;
class CXTPImageManagerIcon;
class CXTPPaintManager;

// Small tests and measures the command-bar themes share; a theme's source
// file takes them in with a using-directive.
namespace DAVThemeHelpers {

// Pixel sizes written for 96 DPI, scaled to the screen.
inline int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

inline int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

inline BOOL IsPopupType(const CXTPCommandBar* pBar)
{
    return pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup;
}

// A resizable bar that is no popup hosts a dialog.
inline BOOL IsDialogBar(const CXTPCommandBar* pBar)
{
    return !IsPopupType(pBar) && pBar->IsResizable();
}

inline BOOL IsVerticalPosition(int nPosition)
{
    return nPosition == CXTPCommandBar::xtpBarLeft || nPosition == CXTPCommandBar::xtpBarRight;
}

// Control types that open a popup and show an arrow for it.
inline BOOL IsPopupControl(int nType)
{
    return nType == CXTPControl::xtpControlPopup || nType == CXTPControl::xtpControlButtonPopup ||
           nType == CXTPControl::xtpControlSplitButtonPopup;
}

// The icon options of the paint manager, by position.
enum { kFadedIcons, kKeepDisabledIcons, kIconShadow, kGenerateDisabledIcons };

// The icon size of controls drawn as list entries: the command bars'
// option when set, else the theme's small automatic size.
CSize CommandListIconSize(CXTPPaintManager* pPaintManager, CXTPCommandBars* pCommandBars);

// Whether a list entry shows the control's icon: by its style, automatic
// showing it on all but plain popups.
BOOL IsCommandListIconShown(const CXTPControl* pControl);

// An icon's disabled image, made first from the theme's disabled gradient
// when the theme generates them.
void DrawDisabledIcon(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPImageManagerIcon* pImage, CPoint pt, CSize sz);

// A hot icon: raised one pixel over its shadow when the theme shows icon
// shadows and the icon has one.
void DrawHotIcon(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPImageManagerIcon* pImage, CPoint pt, CSize sz);

// How a theme colours the caption side of a list entry.
struct COMMAND_LIST_LOOK
{
    COLORREF clrText; // caption, popup arrow
    COLORREF clrDivider; // the split divider of split popups
    int nBoxFrame; // table index of the frame of a combo or edit box
    COLORREF clrBoxArrow; // the arrow of a combo box's button
    // The button of a combo box in a selected entry; left empty when the
    // entry is not selected, the button gets a plain face.
    std::function<void(const CRect&)> drawSelectedButton;
};

// The caption of a control drawn as a list entry, in the regular font from
// rcText.left: popups get an arrow at the right (split ones a divider 20 px
// in), combo and edit boxes a text box after the caption (combo boxes with
// their button); the caption ends where they begin.
void DrawCommandListCaption(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControl* pControl, CRect rc, CRect rcText,
                            const COMMAND_LIST_LOOK& look);

} // namespace DAVThemeHelpers
