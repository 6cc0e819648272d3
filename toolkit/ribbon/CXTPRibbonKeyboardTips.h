#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CXTPCommandBar;
class CXTPCommandBarKeyboardTip;
class CXTPControl;
class CXTPRibbonTab;

// Keyboard access shared by the ribbon and the bars that show its groups
// (group and tab popups): the tips of a tab's group controls and moving the
// keyboard selection by the controls' places on screen. Each operation works
// on the controls of one bar, whose groups area is given in its client
// coordinates.
class CXTPRibbonKeyboardTips
{
public:
    // Tips of every group of the tab: its controls, its option button and,
    // prefixed "Z", its popup button.
    static void CreateGroupKeyboardTips(CXTPCommandBar* pBar, CXTPRibbonTab* pTab, CRect rcGroups);
    // One control's tip, placed by where it sits in its group; invisible
    // when its group is hidden or it lies outside the groups area.
    static void CreateControlKeyboardTip(CXTPCommandBar* pBar, CXTPControl* pControl, LPCTSTR lpszPrefix,
                                         BOOL bGroupVisible, CRect rcGroups);
    // Enter and Space run the selected control, arrows move the selection
    // to the nearest control in that direction (left and right wrap within
    // the row). FALSE without a selected control or for other codes.
    static BOOL NavigateSpatially(CXTPCommandBar* pBar, int nCode);
    // Runs the control a tip of pBar names. The invisible tip of a control in
    // a reduced group opens the group's popup and runs the control there.
    // FALSE when the tip names no control.
    static BOOL RunControlTip(CXTPCommandBar* pBar, CXTPCommandBarKeyboardTip* pTip);
    // The rectangle a control is compared by when moving in nCode's direction.
    static CRect GetNavigationRect(CXTPCommandBar* pBar, CXTPControl* pControl, int nCode, BOOL bSelected);
};
