/*
 * Checks the status bar painters by drawing into small memory pictures and reading single pixels
 * back. The painters take a null paint manager where only drawing matters, and a test theme where
 * the link back to the paint manager is checked. Colours come first from RefreshMetrics and are
 * then overridden with custom values, so that dark, light and untouched pixels can be told apart.
 * Expected values are taken from the running system, because its colours and theme differ between
 * machines.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/commandbars/CXTPStatusBarThemeOffice2003.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/commandbars/DAVRegisterCommandBarsClasses.h"

TEST(CXTPStatusBarPaintManagerTest, SystemColoursWithoutAStyle)
{
    CXTPStatusBarPaintManager painter(nullptr);
    // The colour members are compared after this call; the COLORREF conversions below read the
    // colour in effect, not the stored standard one.
    painter.RefreshMetrics();
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), COLORREF(painter.m_clrText));
    EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), COLORREF(painter.m_clrTextGray));
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), COLORREF(painter.m_clrBackground));
    EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), COLORREF(painter.m_clrGripperLite));
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), COLORREF(painter.m_clrGripperDark));
}

TEST(CXTPStatusBarPaintManagerTest, EveryPaintManagerMakesOne)
{
    DAVRegisterCommandBarsClasses();
    TestTheme theme;
    CXTPStatusBarPaintManager* pPainter = theme.GetStatusBarPainter();
    ASSERT_NE(nullptr, pPainter);
    EXPECT_EQ(&theme, pPainter->GetPaintManager());
    // Themed status bars take the text colour of the "STATUS" style.
    theme.m_bThemedStatusBar = TRUE;
    theme.RefreshMetrics();
    CXTPWinThemeWrapper* pWrapper = theme.GetThemeWrapper();
    COLORREF clrText = 0;
    // The expected colour depends on the machine: with visual styles active it is what the theme
    // answers, otherwise the plain button text colour. Comparing with either one alone would fail
    // on the other kind of desktop.
    if (pWrapper->IsAppThemeReady() && SUCCEEDED(pWrapper->GetThemeColor(1, 0, 3803, &clrText)))
        EXPECT_EQ(clrText, pPainter->m_clrText.GetStandardColor());
    else
        EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), pPainter->m_clrText.GetStandardColor());
}

namespace {

// A 40 x 20 memory picture filled white, read back pixel by pixel.
class Picture : public MemoryPicture
{
public:
    Picture() : MemoryPicture(40, 20) {}
    COLORREF At(int x, int y) const { return Pixel(x, y); }
    CDC* DC() { return &m_dc; }
};

} // namespace

TEST(CXTPStatusBarPaintManagerTest, ClassicFramesAndGripper)
{
    CXTPStatusBarPaintManager painter(nullptr);
    painter.RefreshMetrics();
    // The pane is shared by the blocks below and given back with InternalRelease at the end, not
    // with delete.
    CXTPStatusBarPane* pPane = new CXTPStatusBarPane;
    {
        // Each block draws into a new picture, so an untouched pixel still reads white there.
        Picture pic;
        painter.DrawStatusBarPaneBorder(pic.DC(), CRect(0, 0, 40, 20), pPane, FALSE);
        EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), pic.At(0, 0));
        // The rectangle excludes its right and bottom edges, so (39, 19) is the last pixel of the
        // sunken frame: shadow at the top left, highlight at the bottom right.
        EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), pic.At(39, 19));
        EXPECT_EQ(RGB(255, 255, 255), pic.At(20, 10));
    }
    {
        // A button pane has no frame.
        Picture pic;
        pPane->SetButton();
        painter.DrawStatusBarPaneBorder(pic.DC(), CRect(0, 0, 40, 20), pPane, FALSE);
        EXPECT_EQ(RGB(255, 255, 255), pic.At(0, 0));
        // Restored for the blocks that follow, which use the same pane.
        pPane->SetButton(FALSE);
    }
    {
        Picture pic;
        // Two made-up colours differ from each other and from the white ground, whatever the
        // system colours are.
        painter.m_clrGripperDark.SetCustomValue(RGB(10, 20, 30));
        painter.m_clrGripperLite.SetCustomValue(RGB(200, 210, 220));
        painter.DrawStatusBarGripper(pic.DC(), CRect(0, 0, 40, 20));
        // The first diagonal: dark at 3 and 4 from the corner, light at 5.
        EXPECT_EQ(RGB(10, 20, 30), pic.At(38, 19));
        EXPECT_EQ(RGB(10, 20, 30), pic.At(37, 19));
        EXPECT_EQ(RGB(200, 210, 220), pic.At(36, 19));
        EXPECT_EQ(RGB(10, 20, 30), pic.At(34, 19)); // the next one, 4 further
        EXPECT_EQ(RGB(255, 255, 255), pic.At(5, 5));
    }
    {
        // The pane's own background fills inside its frame.
        Picture pic;
        pPane->m_clrBackground = RGB(0, 128, 0);
        painter.DrawStatusBarPaneEntry(pic.DC(), CRect(0, 0, 40, 20), pPane);
        EXPECT_EQ(RGB(0, 128, 0), pic.At(20, 10));
        // The corner stays white because DrawStatusBarPaneEntry leaves the frame's own pixels
        // alone.
        EXPECT_EQ(RGB(255, 255, 255), pic.At(0, 0));
    }
    pPane->InternalRelease();
}

TEST(CXTPStatusBarPaintManagerTest, Office2003FlatFramesAndBands)
{
    CXTPStatusBarThemeOffice2003 painter(nullptr);
    painter.RefreshMetrics();
    // Reads the colour in effect. The expected value follows the current system theme number; as a
    // COLORREF is stored blue, green, red, 0xDAEAEC means RGB(236, 234, 218).
    COLORREF clrBorder = painter.m_clrBackground;
    int nScheme = DAVGetColorManager()->GetCurrentSystemTheme();
    if (nScheme == 3)
        EXPECT_EQ(COLORREF(0xDAEAEC), clrBorder);
    else if (nScheme == 1 || nScheme == 2 || nScheme == 4 || nScheme == 5)
        EXPECT_EQ(COLORREF(0xD3D3D3), clrBorder);
    else
        EXPECT_EQ(CXTPColorManager::MixColors(DAVGetColorManager()->GetColor(COLOR_3DFACE),
                                              DAVGetColorManager()->GetColor(COLOR_WINDOW), 70),
                  clrBorder);
    // The standard colour stays the style's.
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), painter.m_clrBackground.GetStandardColor());

    CXTPStatusBarPane* pPane = new CXTPStatusBarPane;
    Picture pic;
    painter.DrawStatusBarPaneBorder(pic.DC(), CRect(0, 0, 40, 20), pPane, FALSE);
    // Both corners have the same colour here, unlike the two-tone frame of the base painter.
    EXPECT_EQ(clrBorder, pic.At(0, 0));
    EXPECT_EQ(clrBorder, pic.At(39, 19));
    pPane->InternalRelease();

    Picture grip;
    painter.m_clrGripperDark.SetCustomValue(RGB(10, 20, 30));
    painter.m_clrGripperLite.SetCustomValue(RGB(200, 210, 220));
    painter.DrawStatusBarGripper(grip.DC(), CRect(0, 0, 40, 20));
    // At 96 DPI: bands of 5 lines, 3 dark, one gap, one light.
    const struct
    {
        int nOffset;
        COLORREF clr;
    } lines[] = {
        {2, RGB(10, 20, 30)}, {3, RGB(10, 20, 30)},    {4, RGB(255, 255, 255)},  {5, RGB(200, 210, 220)},
        {6, RGB(10, 20, 30)}, {9, RGB(255, 255, 255)}, {15, RGB(200, 210, 220)}, {16, RGB(255, 255, 255)},
    };
    // An offset counts from the right edge: 2 is x = 39 and 16 is x = 25, both in the bottom row.
    // Offsets 4 and 9 are the gaps of two neighbouring bands, 5 and 15 light lines. Offset 16
    // would open a fourth band, so its white pixel shows that the gripper ends after three.
    for (const auto& line : lines)
        EXPECT_EQ(line.clr, grip.At(40 - line.nOffset + 1, 19)) << line.nOffset;
}
