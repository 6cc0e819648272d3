#pragma once
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PopupTestSupport.h"

// Check boxes and radio buttons behave alike on the keyboard: a control
// made by its type shows the focus while selected, and Space runs it like
// a keyboard click while other keys pass.
inline void ExpectFocusFollowsSelectionAndSpaceRuns(int nType, CRuntimeClass* pClass)
{
    FrameScope frame;
    CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {});
    CXTPControl* pControl = pMenu->GetControls()->Add(nType, 3300);
    ASSERT_NE(nullptr, pControl);
    EXPECT_TRUE(pControl->IsKindOf(pClass));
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
    for (const Case& c : {Case{'A', FALSE, 0}, Case{VK_RETURN, FALSE, 0}, Case{VK_SPACE, TRUE, 1}}) {
        EXPECT_EQ(c.bHandled, pControl->OnHookKeyDown(c.nChar, 0)) << c.nChar;
        EXPECT_EQ(c.nExecuted, frame->m_nExecuteNotified) << c.nChar;
    }
    pMenu->InternalRelease();
}
