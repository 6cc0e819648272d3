#pragma once
// Distinct edge and slant colours for the appearance tests, on top of the
// distinct fills of TabPaintFixture.h.
#include "tests/toolkit/docking/TabPaintFixture.h"

inline void UseDistinctEdgeColours(CXTPTabPaintManagerColorSet* pColors)
{
    UseDistinctColours(pColors);
    pColors->m_clrRaisedEdgeLight.SetCustomValue(RGB(240, 10, 10));
    pColors->m_clrRaisedEdgeDark.SetCustomValue(RGB(10, 240, 10));
    pColors->m_clrRaisedEdgeShadow.SetCustomValue(RGB(10, 10, 240));
    pColors->m_clrSlantTabOutline.SetCustomValue(RGB(0, 100, 0));
    pColors->m_clrSlantTabOutlineSelected.SetCustomValue(RGB(100, 0, 0));
    pColors->m_clrSlantTabInnerShadow.SetCustomValue(RGB(0, 0, 100));
    pColors->m_clrSlantTabInnerLight.SetCustomValue(RGB(0, 100, 100));
    for (int i = 0; i < 6; i++) {
        pColors->m_clrSheetTabLinesSelected[i].SetCustomValue(RGB(30 * i + 5, 200, 40));
        pColors->m_clrSheetTabLines[i].SetCustomValue(RGB(30 * i + 5, 40, 200));
    }
}

// Three tabs, the middle one selected, painted in appearance nAppearance
// with the plain colour set made distinct; returns that set.
inline CXTPTabPaintManagerColorSet* PaintDistinctStrip(PaintStrip& strip, int nAppearance)
{
    strip.GetPaintManager()->SetAppearance(nAppearance);
    strip.GetPaintManager()->SetColor(1);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    UseDistinctEdgeColours(c);
    strip.AddItems({L"One", L"Two", L"Three"}, 1);
    strip.Paint();
    return c;
}

struct PixelCheck
{
    int x, y;
    COLORREF clr;
};

inline void ExpectPixels(const PaintStrip& strip, std::initializer_list<PixelCheck> checks)
{
    for (const PixelCheck& c : checks)
        EXPECT_EQ(c.clr, strip.At(c.x, c.y)) << "at " << c.x << "," << c.y;
}
