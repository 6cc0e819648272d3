#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/commandbars/CXTPToolBar.h"

class CXTPCommandBarsLayoutState;

// The saved placement of one bar, the section "<profile>-Bar<n>":
//   "BarID" always; "Visible" only when 0; "Floating" only when not 0;
//   "XPos", "YPos" only when not -1; "MRUWidth" only when not 32767;
//   "MRUDockID", "MRUDockLeftPos", "MRUDockTopPos", "MRUDockRightPos",
//   "MRUDockBottomPos", "MRUFloatXPos", "MRUFloatYPos", "DialogBar" always;
//   the four dialog-bar client sizes only for a dialog bar.
// Every value an integer. Filled from the bar before saving, read with the
// defaults above (a missing "Visible" reads as shown) and applied on load.
class CXTPToolBar::CToolBarInfo
{
public:
    CToolBarInfo();

    // Deletes the section, then writes the values in the order above.
    void SaveState(LPCTSTR lpszProfileName, int nIndex) const;
    // FALSE (nothing changed) when the section holds no "BarID".
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, const CXTPCommandBarsLayoutState* pLayout);

    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    CPoint m_pointPos;
    int m_nMRUWidth = 32767;
    int m_uMRUDockPosition = 0;
    CRect m_rectMRUDockPos;
    CPoint m_ptMRUFloatPos;
    CXTPToolBar* m_pBar = nullptr;
    BOOL m_bDialogBar = FALSE;
    CSize m_szDockingClient;
    CSize m_szFloatingClient;
};
