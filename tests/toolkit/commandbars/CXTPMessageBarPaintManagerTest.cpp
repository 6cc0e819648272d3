/*
 * Checks the colours, sizes and drawing of the message bar's base painter and its Office 2010
 * variant. RefreshMetrics has to run before the colours are read, while sizes are asked for under
 * a DpiScope that sets the DPI for one pass. The drawing test paints buttons into a memory picture
 * and examines the pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"
#include "toolkit/commandbars/CXTPMessageBarThemeOffice2010.h"
#include "tests/toolkit/foundation/DCTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"

TEST(CXTPMessageBarPaintManagerTest, ColoursOfTheBaseAndOffice2010)
{
    CXTPMessageBarPaintManager base(nullptr);
    base.RefreshMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    EXPECT_EQ(pColors->GetColor(15), base.m_clrBackground.GetCustomColor());
    EXPECT_EQ(pColors->GetColor(18), base.m_clrText.GetCustomColor());
    EXPECT_EQ(pColors->GetColor(16), base.m_clrBorder.GetCustomColor());
    EXPECT_EQ(pColors->GetColor(24), base.m_clrContent.GetCustomColor());

    CXTPMessageBarThemeOffice2010 office(nullptr);
    office.RefreshMetrics();
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), office.m_clrText.GetStandardColor());
    EXPECT_EQ(::GetSysColor(COLOR_INFOBK), office.m_clrBackground.GetStandardColor());
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), office.m_clrBorder.GetStandardColor());
    // Office 2010 fills the standard values and leaves the custom ones unset, whereas the base
    // painter fills the custom ones.
    EXPECT_FALSE(office.m_clrText.IsCustomValue());
}

TEST(CXTPMessageBarPaintManagerTest, HeightsAndButtonSizes)
{
    CXTPMessageBarPaintManager base(nullptr);
    CXTPMessageBarThemeOffice2010 office(nullptr);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    struct Case
    {
        int nDpi;
        int nScale;
    };
    for (const Case& c : {Case{96, 1}, Case{192, 2}}) {
        DpiScope dpi(c.nDpi);
        // The cast gives both list elements the same pointer type, which the braced list needs.
        for (CXTPMessageBarPaintManager* pPainter : {&base, static_cast<CXTPMessageBarPaintManager*>(&office)}) {
            // Only the painter's own lengths scale. At 192 DPI the bar is the caption height plus
            // 16 and a button is 178 wide, while the caption height is used as the system reports
            // it.
            EXPECT_EQ(nCaption + 8 * c.nScale, pPainter->GetBarHeight());
            EXPECT_EQ(CSize(89 * c.nScale, nCaption), pPainter->GetButtonSize());
            EXPECT_EQ(CRect(5 * c.nScale, 0, 5 * c.nScale, 0), pPainter->GetMargins());
        }
        // The base close button grows with the DPI; the Office 2010 cross does not.
        const int n = 18 * c.nScale;
        // At 96 DPI this is (282, 11, 300, 29), at 192 DPI (264, 2, 300, 38): flush right and
        // centred in the height of 40.
        EXPECT_EQ(CRect(300 - n, (40 - n) / 2, 300, (40 - n) / 2 + n), base.GetCloseButtonRect(300, 40));
        EXPECT_EQ(CRect(300 - 19, 16, 300 - 11, 24), office.GetCloseButtonRect(300, 40));
    }
}

TEST(CXTPMessageBarPaintManagerTest, Office2010CloseCrossIs8By8)
{
    CXTPMessageBarThemeOffice2010 office(nullptr);
    office.RefreshMetrics();
    for (int nDpi : {96, 192}) {
        DpiScope dpi(nDpi);
        MemoryPicture picture(40, 40);
        picture.m_dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        CXTPMessageBarButton button(CRect(10, 10, 30, 30), SC_CLOSE);
        office.DrawBarButton(&picture.m_dc, &button);
        // Starts inside out, so the first inked pixel sets all four edges; right and bottom are
        // exclusive, hence the x + 1 and y + 1.
        CRect rcInk(40, 40, -1, -1);
        int nInk = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (picture.m_dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                    ++nInk;
                    rcInk.left = std::min(rcInk.left, static_cast<LONG>(x));
                    rcInk.top = std::min(rcInk.top, static_cast<LONG>(y));
                    rcInk.right = std::max(rcInk.right, static_cast<LONG>(x + 1));
                    rcInk.bottom = std::max(rcInk.bottom, static_cast<LONG>(y + 1));
                }
        // The button's centre is (20, 20), so the cross covers 16 to 24 both ways at either DPI.
        EXPECT_EQ(CRect(20 - 4, 20 - 4, 20 + 4, 20 + 4), rcInk) << nDpi;
        EXPECT_EQ(office.m_clrText.operator COLORREF(), picture.m_dc.GetPixel(16, 16));
        EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(20, 16)); // two strokes of 2 pixels
        // Two diagonals one pixel thick would ink only 16 pixels over 8 rows.
        EXPECT_GT(nInk, 20);
    }
    // Other buttons: background and a border frame.
    MemoryPicture picture(40, 40);
    CXTPMessageBarButton button(CRect(5, 5, 35, 25), 100);
    office.DrawBarButton(&picture.m_dc, &button);
    // Column 5 is the button's left edge, and (15, 15) lies inside it.
    EXPECT_EQ(office.m_clrBorder.operator COLORREF(), picture.m_dc.GetPixel(5, 15));
    EXPECT_EQ(office.m_clrBackground.operator COLORREF(), picture.m_dc.GetPixel(15, 15));
}
