#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPStatusBarPane.h"

// A pane made of a row of small toggle buttons (switches), each showing the
// icon of its command id. The theme's painter measures and draws the row; a
// click on an enabled switch sends its id through the bar's OnSwitchClick.
class CXTPStatusBarSwitchPane : public CXTPStatusBarPane
{
    DECLARE_DYNCREATE(CXTPStatusBarSwitchPane)
public:
    CXTPStatusBarSwitchPane();

    // Appends a switch for the command id; the bar lays out again.
    SWITCH* AddSwitch(UINT nID);
    void RemoveAllSwitches();
    SWITCH* FindSwitch(UINT nID);
    void SetChecked(UINT nID, BOOL bChecked);
    void EnableSwitch(UINT nID, BOOL bEnabled);
    // The switch under a point of the bar's client area, or -1.
    int HitTestSwitch(CPoint point) const;
    CRect GetSwitchRect(int nIndex) const;

    // The painter's measure of the switches, unless a fixed width is set.
    int GetWidth() override;
    void Draw(CDC* pDC, CRect rc) override;
    void OnLButtonDown(CPoint point) override;
    void OnMouseMove(CPoint point) override;
};
