#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CXTPDockingPanePanelTheme2012.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

// Without a style the panel tabs are 29 pixels (scaled) high, filled in the
// dark end of the auto-hide face with a 6-pixel gripper bar on the page side.
TEST(CXTPDockingPanePanelTheme2012Test, GripperBarOnThePageSide)
{
    PaintStrip strip(320, 120);
    auto* pTheme = new CXTPDockingPanePanelTheme2012;
    strip.GetPaintManager()->SetAppearanceSet(pTheme);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    UseDistinctEdgeColours(c);
    c->m_clrAutoHideFace.clrSecond.SetCustomValue(RGB(33, 66, 99));
    strip.AddItems({L"One", L"Two"}, 0);
    strip.Paint();
    EXPECT_EQ(DAVGetDpiHelper()->ScaleY(29), pTheme->GetRowTextHeight());
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(6), pTheme->m_nGripperWidth);
    const CRect rc = strip.GetItem(1)->GetRect();
    const int g = pTheme->m_nGripperWidth;
    ExpectPixels(strip, {
                            {rc.left + 1, rc.top + 1, RGB(33, 66, 99)},
                            {rc.left + 1, rc.bottom - g, c->GetTabFaceColor(strip.GetItem(1))},
                            {rc.left + 1, rc.bottom - g - 1, RGB(33, 66, 99)},
                        });
}
