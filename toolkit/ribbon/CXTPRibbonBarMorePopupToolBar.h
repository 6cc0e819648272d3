#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupToolBar.h"

class CXTPRibbonBar;

// The popup of the quick-access overflow button: the quick-access controls
// that found no room, drawn at the ribbon's sizes in the ribbon's frame.
class CXTPRibbonBarMorePopupToolBar : public CXTPPopupToolBar
{
    DECLARE_DYNAMIC(CXTPRibbonBarMorePopupToolBar)
public:
    explicit CXTPRibbonBarMorePopupToolBar(CXTPRibbonBar* pRibbonBar);

    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    void FillCommandBarEntry(CDC* pDC) override;

    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

protected:
    CXTPRibbonBar* m_pRibbonBar;
};
