#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"

// The ribbon painter of the Office 2013 command-bar themes.
// Least form: draws as the default ribbon painter and only keeps the picture index until its flat parts land.
class CXTPRibbonOffice2013Theme : public CXTPRibbonThemeOffice2007System
{
public:
    explicit CXTPRibbonOffice2013Theme(CXTPPaintManager* pPaintManager) : CXTPRibbonThemeOffice2007System(pPaintManager)
    {}

    // The decorative picture behind the caption, by index (0: none).
    virtual void SetRibbonBackgroundImage(int nImage) { m_nRibbonBackgroundImage = nImage; }
    int GetRibbonBackgroundImage() const { return m_nRibbonBackgroundImage; }

private:
    int m_nRibbonBackgroundImage = 0;
};
