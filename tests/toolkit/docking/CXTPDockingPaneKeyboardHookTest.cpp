#include <gtest/gtest.h>

#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneKeyboardHook.h"

namespace {

using CXTPDockingPaneKeyboardHookTest = DockingLayoutFixture;

} // namespace

TEST_F(CXTPDockingPaneKeyboardHookTest, FirstRegistrationHooksAndLastUnhooks)
{
    CXTPDockingPaneKeyboardHook* pHook = CXTPDockingPaneKeyboardHook::GetThreadHook();
    ASSERT_EQ(pHook, CXTPDockingPaneKeyboardHook::GetThreadHook());
    ASSERT_FALSE(pHook->IsInstalled());

    m_pManager->SetKeyboardOptions(8);
    EXPECT_TRUE(pHook->IsInstalled());
    EXPECT_EQ(pHook->GetManagerCount(), 1);
    m_pManager->SetKeyboardOptions(8 | 2);
    EXPECT_EQ(pHook->GetManagerCount(), 1);

    // A second site registers beside the first one.
    CFrameWnd other;
    other.Create(nullptr, L"Other", WS_POPUP, CRect(0, 0, 100, 100));
    {
        CXTPDockingPaneManager second;
        ASSERT_TRUE(second.InstallDockingPanes(&other));
        second.SetKeyboardOptions(1);
        EXPECT_EQ(pHook->GetManagerCount(), 2);
        // Focus inside a site finds its manager.
        other.SetFocus();
        second.DestroyWindow();
        EXPECT_EQ(second.GetKeyboardOptions(), 0);
    }
    EXPECT_EQ(pHook->GetManagerCount(), 1);
    EXPECT_TRUE(pHook->IsInstalled());
    other.DestroyWindow();

    // The manager's window going away ends the registration and the hook.
    m_pManager->DestroyWindow();
    EXPECT_EQ(pHook->GetManagerCount(), 0);
    EXPECT_FALSE(pHook->IsInstalled());
}
