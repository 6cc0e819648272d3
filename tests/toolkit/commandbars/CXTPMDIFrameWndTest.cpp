/*
 * Tests how the MDI frame creates its command bars, which keys its accelerators may take from an
 * edit box in a bar, and how it turns a popup request into a popup bar. Each test builds its own
 * FrameScope, whose frame counts the open commands and creation messages it receives, and the
 * tests read those counters to see where a key or request went.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CMenu.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPResourceManager.h"

TEST(CXTPMDIFrameWndTest, InitCommandBarsReplacesTheCommandBars)
{
    FrameScope frame;
    ASSERT_NE(nullptr, frame.Get());
    CXTPCommandBars* pFirst = frame.Bars();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(frame.Get(), pFirst->GetSite());
    EXPECT_TRUE(frame->InitCommandBars());
    EXPECT_NE(nullptr, frame.Bars());
    // Counts the dock bars among the frame's direct children. FromHandlePermanent gives null for a
    // window without a CWnd object, so that is tested before IsKindOf. Bars left over from the
    // first set would push the count above 4.
    EXPECT_EQ(4, [&] {
        int n = 0;
        for (HWND h = ::GetWindow(frame->m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            n += CWnd::FromHandlePermanent(h) != nullptr &&
                 CWnd::FromHandlePermanent(h)->IsKindOf(RUNTIME_CLASS(CXTPDockBar));
        return n;
    }());
    // A popup bar class cannot serve as command bars, so the call fails, and the previous set is
    // gone as well.
    EXPECT_FALSE(frame->InitCommandBars(RUNTIME_CLASS(CXTPPopupBar)));
    EXPECT_EQ(nullptr, frame.Bars());
    // Saving and loading without command bars do nothing.
    frame->SaveCommandBars(L"Nothing");
    frame->LoadCommandBars(L"Nothing");
}

TEST(CXTPMDIFrameWndTest, KeysTypedIntoABarEditBox)
{
    FrameScope frame;
    // O and Enter both open through the frame's accelerators.
    ACCEL accels[] = {{FVIRTKEY, 'O', ID_TEST_OPEN}, {FVIRTKEY, VK_RETURN, ID_TEST_OPEN}};
    HACCEL hAccel = ::CreateAcceleratorTableW(accels, 2);
    frame->SetAccelerators(hAccel);
    frame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(frame->m_hWnd);
    CXTPCommandBarEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame.Get(), 100));
    edit.SetFocus();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());

    struct Case
    {
        WPARAM nKey;
        int nOpened;
    };
    const Case cases[] = {
        {'O', 0}, // reaches the edit box untranslated
        {VK_RETURN, 1}, // Enter still reaches the frame
    };
    for (const Case& c : cases) {
        frame->m_nOpened = 0;
        // The message goes straight to PreTranslateMessage, so only the translation is tested and
        // nothing waits in the queue.
        MSG msg = {edit.m_hWnd, WM_KEYDOWN, c.nKey, 1, 0, {0, 0}};
        frame->PreTranslateMessage(&msg);
        EXPECT_EQ(c.nOpened, frame->m_nOpened) << c.nKey;
    }
    edit.DestroyWindow();
    // The frame lets go of the table before it is destroyed.
    frame->SetAccelerators(nullptr);
    ::DestroyAcceleratorTable(hAccel);
}

TEST(CXTPMDIFrameWndTest, APopupRequestAnsweredWithAToolbarGetsAPopupBar)
{
    FrameScope frame;
    frame->m_bAnswerToolBar = TRUE;
    CXTPToolBar* pBar = frame.Bars()->Add(L"Menu", CXTPCommandBar::xtpBarTop);
    ASSERT_NE(nullptr, pBar);
    CMenu menu;
    ASSERT_TRUE(DAVGetResourceManager()->LoadMenu(&menu, IDR_TEST_MENU));
    ASSERT_TRUE(pBar->LoadMenu(&menu));
    // Only the submenu at index 2 asks for a bar, hence one message.
    EXPECT_EQ(1, frame->Count(DAV_WM_CREATECOMMANDBAR));
    CXTPCommandBar* pPopup = pBar->GetControl(2)->GetCommandBar();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_TRUE(pPopup->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)));
    EXPECT_EQ(1, pPopup->GetControlCount());
}
