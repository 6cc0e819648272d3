#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPSliderPaintManager.h"

class CXTPResourceImage;
class CXTPResourceTheme;

// The slider of the resource theme, drawn from the style's "SLIDERTRACK",
// "SLIDERTICK", "SLIDERUP", "SLIDERDOWN" and "SLIDERTHUMB" images; the
// buttons take the size of the style's minus button. Nothing is drawn
// while no style INI is loaded.
class CXTPSliderResourceTheme : public CXTPSliderPaintManager
{
public:
    explicit CXTPSliderResourceTheme(CXTPResourceTheme* pTheme);

    void PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;
    void RefreshMetrics() override;

    CXTPResourceTheme* GetTheme() const { return m_pTheme; }

private:
    CXTPResourceImage* LoadImage(LPCTSTR lpszName) const;
    void DrawTicks(CDC* pDC, CXTPScrollBase* pScroll, const CRect& rcTrack) const;

    CXTPResourceTheme* m_pTheme;
};
