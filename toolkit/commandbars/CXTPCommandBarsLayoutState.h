#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/commandbars/CXTPToolBarInfo.h"

// The placement records of all bars (owned) with the screen size they were
// saved on, the current screen size and whether positions scale between
// the two. The "<profile>-Summary" section holds "Bars", "ScreenCX" and
// "ScreenCY".
class CXTPCommandBarsLayoutState
{
public:
    CXTPCommandBarsLayoutState();
    ~CXTPCommandBarsLayoutState();
    CXTPCommandBarsLayoutState(const CXTPCommandBarsLayoutState&) = delete;
    CXTPCommandBarsLayoutState& operator=(const CXTPCommandBarsLayoutState&) = delete;

    CXTPToolBar::CToolBarInfo* Add();
    int GetCount() const { return static_cast<int>(m_arrInfo.GetSize()); }
    CXTPToolBar::CToolBarInfo* GetAt(int nIndex) const { return m_arrInfo[nIndex]; }

    void SaveState(LPCTSTR lpszProfileName) const;
    // Reads "Bars" records, stopping at the first one that is missing so a
    // damaged count never runs past what is stored.
    void LoadState(LPCTSTR lpszProfileName);

    // Scales a point saved on the old screen (when scaling; the unset
    // (-1, -1) stays) and keeps it an icon inside its monitor's work area.
    void AdjustPoint(CPoint& pt) const;
    // Moves a rectangle by its scaled top-left and back onto the work area.
    void AdjustRect(CRect& rc) const;

    CSize m_szSaved;
    CSize m_szCurrent;
    BOOL m_bScale = FALSE;

private:
    CArray<CXTPToolBar::CToolBarInfo*, CXTPToolBar::CToolBarInfo*> m_arrInfo;
};
