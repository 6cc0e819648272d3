/*
 * Builds the ribbon's overflow popup directly, checks that its sizes match the ribbon's, then
 * shows it and paints it into a memory bitmap to examine single pixels. The popup gets its command
 * bars and a control before it is shown, and its client size is read afterwards.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBarMorePopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

TEST(RibbonBarMorePopupToolBarTest, TheOverflowPopupTakesTheRibbonsSizesAndIsFramedByTheRibbonPainter)
{
    DAVRegisterRibbonClasses();
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    auto* pPopup = new CXTPRibbonBarMorePopupToolBar(pRibbon);
    CRect rcBorders(3, 3, 3, 3);
    DAVGetDpiHelper()->ScaleRect(&rcBorders);
    EXPECT_EQ(rcBorders, pPopup->GetBorders());
    EXPECT_FALSE(pPopup->IsHoverTracking());
    EXPECT_EQ(pRibbon, pPopup->GetRibbonBar());
    EXPECT_EQ(pRibbon->GetIconSize(), pPopup->GetIconSize());
    EXPECT_EQ(pRibbon->GetButtonSize(), pPopup->GetButtonSize());

    pPopup->SetCommandBars(scope.Frame()->GetCommandBars());
    pPopup->GetControls()->Add(CXTPControl::xtpControlButton, 100);
    scope.Frame()->ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(pPopup->Popup(40, 40, nullptr));
    CRect rcClient;
    pPopup->GetClientRect(&rcClient);
    // The size is used for the bitmap, and the centre pixel has to lie clear of the frame.
    ASSERT_GT(rcClient.Width(), 4);
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    // A colour unlike the expected face, so an unpainted pixel stands out.
    const COLORREF clrBack = RGB(255, 0, 255);
    dc.FillSolidRect(rcClient, clrBack);
    pPopup->FillCommandBarEntry(&dc);
    // A frame round the ribbon's face.
    EXPECT_NE(clrBack, dc.GetPixel(0, 0));
    EXPECT_EQ(pRibbon->GetRibbonPaintManager()->m_clrRibbonFace, dc.GetPixel(rcClient.CenterPoint()));
    // Must come before the locals are destroyed: bmp goes before dc, and GDI does not delete a
    // bitmap that is still selected.
    dc.SelectObject(pOld);

    // Close, pump, then release, so that pending messages are handled before the test gives up its
    // reference.
    scope.Frame()->GetCommandBars()->ClosePopups();
    PumpPending();
    pPopup->InternalRelease();
}

} // namespace
