#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlCheckBox.h"

// Made by type 9; it shows the focus while selected, and Space runs it
// like a keyboard click while other keys pass.
TEST(CXTPControlCheckBoxTest, FocusFollowsSelectionAndSpaceRuns)
{
    FrameScope frame;
    CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {});
    CXTPControl* pControl = pMenu->GetControls()->Add(9, 3300);
    ASSERT_NE(nullptr, pControl);
    EXPECT_TRUE(pControl->IsKindOf(RUNTIME_CLASS(CXTPControlCheckBox)));
    pControl->SetFlags(CXTPControl::davControlNoUpdate);
    EXPECT_FALSE(pControl->IsFocused());
    pControl->SetSelected(2);
    EXPECT_TRUE(pControl->IsFocused());
    struct Case
    {
        UINT nChar;
        BOOL bHandled;
        int nExecuted;
    };
    for (const Case& c : { Case{ 'A', FALSE, 0 }, Case{ VK_RETURN, FALSE, 0 }, Case{ VK_SPACE, TRUE, 1 } }) {
        EXPECT_EQ(c.bHandled, pControl->OnHookKeyDown(c.nChar, 0)) << c.nChar;
        EXPECT_EQ(c.nExecuted, frame->m_nExecuteNotified) << c.nChar;
    }
    pMenu->InternalRelease();
}
