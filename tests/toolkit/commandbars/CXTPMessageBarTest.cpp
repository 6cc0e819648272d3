/*
 * Follows a message bar from its default paint manager to a theme set through command bars, and
 * checks how its buttons change the content rectangle and are found by id.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CFrameWnd.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPMessageBar.h"

TEST(CXTPMessageBarTest, ButtonsContentRectangleAndPaintManager)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Message bar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    CXTPMessageBar bar;
    ASSERT_TRUE(bar.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 40), pFrame, 1));
    CXTPPaintManager* pProcess = DAVPaintManagerAddRef();
    // Without command bars the bar uses the process-wide paint manager; the reference taken to
    // compare it is released right after.
    EXPECT_EQ(pProcess, bar.GetPaintManager());
    DAVReleasePaintManager();
    TestTheme* pTheme = new TestTheme;
    CXTPCommandBars commandBars;
    commandBars.SetPaintManager(pTheme);
    bar.SetCommandBars(&commandBars);
    EXPECT_EQ(pTheme, bar.GetPaintManager());

    // The theme's margins of 3; a close button keeps 18 more at the right.
    EXPECT_EQ(CRect(3, 3, 297, 37), bar.GetContentRect());
    CXTPMessageBarButton* pOk = bar.AddButton(IDOK);
    // An ordinary button takes nothing from the content; only SC_CLOSE moves the right edge, from
    // 297 to 279.
    EXPECT_EQ(CRect(3, 3, 297, 37), bar.GetContentRect());
    CXTPMessageBarButton* pClose = bar.AddButton(SC_CLOSE);
    EXPECT_EQ(CRect(3, 3, 279, 37), bar.GetContentRect());
    struct Case
    {
        UINT nId;
        CXTPMessageBarButton* pExpected;
    };
    for (Case c : {Case{IDOK, pOk}, Case{SC_CLOSE, pClose}, Case{42, nullptr}})
        EXPECT_EQ(c.pExpected, bar.FindButton(c.nId)) << c.nId;
    // Detached here because commandBars, declared later, is destroyed before bar.
    bar.SetCommandBars(nullptr);
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}
