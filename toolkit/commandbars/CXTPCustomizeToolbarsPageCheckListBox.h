#pragma once
#include <windows.h>

#include "platform/classlib/CCheckListBox.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

// The toolbars list of the customize dialog: one check box per bar, drawn
// with the visual style's check box when one is active (at the theme's true
// size), else the system's 13 by 13 frame control. Items are at least as
// tall as the box plus 3 pixels.
class CXTPCustomizeToolbarsPageCheckListBox : public CCheckListBox
{
public:
    CXTPCustomizeToolbarsPageCheckListBox();

protected:
    CSize GetCheckSize() const override { return m_sizeCheck; }
    void DrawCheckBox(CDC* pDC, const CRect& rcBox, int nCheck) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OpenTheme();
    void UpdateItemHeight();

    CXTPWinThemeWrapper m_themeHelper;
    CSize m_sizeCheck;
};
