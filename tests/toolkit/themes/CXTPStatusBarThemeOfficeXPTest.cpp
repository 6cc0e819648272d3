/*
 * Checks the pane frame and the pane separator of the Office XP status-bar painter, which the
 * fixture's theme supplies. Both are drawn into a small picture whose pixels are compared with
 * palette colours or with the untouched background.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/OfficeXPThemeTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/themes/CXTPStatusBarThemeOfficeXP.h"

namespace {

class StatusBarThemeOfficeXPTest : public OfficeXPThemeTest
{
protected:
    CXTPStatusBarPaintManager* Painter() const { return m_pTheme->GetStatusBarPainter(); }
};

} // namespace

// Every pane, a button pane too, gets a flat one-pixel frame.
TEST_F(StatusBarThemeOfficeXPTest, PaneBordersAreFlatFrames)
{
    ASSERT_NE(nullptr, dynamic_cast<CXTPStatusBarThemeOfficeXP*>(Painter()));
    CXTPStatusBarPane text;
    CXTPStatusBarPane button;
    button.SetButton(TRUE);
    // The null pane needs its cast, because a bare nullptr would leave the list without a single
    // element type. The frame may not depend on a pane being given.
    for (CXTPStatusBarPane* pPane : {&text, &button, static_cast<CXTPStatusBarPane*>(nullptr)}) {
        for (BOOL bGripperPane : {FALSE, TRUE}) {
            ThemePicture picture(60, 24);
            Painter()->DrawStatusBarPaneBorder(&picture.m_dc, CRect(4, 2, 54, 22), pPane, bGripperPane);
            // The frame's last column is 53 and its last row 21. The points marked -1 lie just
            // inside and just outside it.
            Check(picture, {{4, 2, 16}, {53, 12, 16}, {30, 21, 16}, {4, 21, 16}, {5, 3, -1}, {3, 2, -1}},
                  pPane == &button ? "button pane" : "pane");
        }
    }
    ThemePicture picture(60, 24);
    // A rectangle with its sides swapped and a null device context must both draw nothing.
    Painter()->DrawStatusBarPaneBorder(&picture.m_dc, CRect(54, 22, 4, 2), &text, FALSE);
    Painter()->DrawStatusBarPaneBorder(nullptr, CRect(4, 2, 54, 22), &text, FALSE);
    EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 24), Color(16)));
}

// The separator's colour comes from the colour manager, whatever the
// paint manager's own table says.
TEST_F(StatusBarThemeOfficeXPTest, SeparatorIsOneLineLeftOfThePane)
{
    const int nIndex = 39;
    const COLORREF clrTable = RGB(250, 0, 250);
    m_pTheme->SetColors(1, &nIndex, &clrTable);
    const COLORREF clrManager = DAVGetColorManager()->GetColor(39);
    // If both sources held the same colour, the checks below could not tell which one was used.
    ASSERT_NE(clrTable, clrManager);
    ThemePicture picture(60, 24);
    Painter()->DrawStatusBarPaneSeparator(&picture.m_dc, CRect(20, 2, 50, 22), nullptr);
    // The line stands at 20 - 2 = 18 and covers rows 2 to 21.
    EXPECT_EQ(clrManager, picture.At(18, 2));
    EXPECT_EQ(clrManager, picture.At(18, 21));
    EXPECT_EQ(kSentinel, picture.At(18, 22));
    EXPECT_EQ(kSentinel, picture.At(17, 10));
    EXPECT_EQ(kSentinel, picture.At(19, 10));
    EXPECT_EQ(kSentinel, picture.At(20, 10));
}
