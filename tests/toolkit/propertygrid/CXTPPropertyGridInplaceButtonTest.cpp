/*
 * Checks when pressing an in-place button of a property grid item reaches the owner as
 * notification 5. The fixture builds a grid with one selected item and one button, and the host
 * records the notifications. Mouse presses go through TrackClick, which handles messages itself
 * until the press ends, so whatever should end it has to be queued or timed before the call.
 */
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"

namespace {

// A selected item with one application button (id 7); the owner counts
// its presses through notification 5 and answers them as handled.
struct CButtonFixture
{
    CButtonFixture()
    {
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Name", L"v"));
        pButton = pItem->GetInplaceButtons()->AppendButton(new CXTPPropertyGridInplaceButton(7));
        pCategory->ExpandItem();
        pItem->MakeCurrent();
        // Paints at once, because the tests read the button's rectangle without pumping messages
        // first.
        host.m_grid.GetView()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        host.m_onNotify = [](WPARAM nCode, LPARAM) -> LRESULT { return nCode == 5 ? 1 : 0; };
    }

    HWND View() { return host.m_grid.GetView()->GetSafeHwnd(); }

    // The two pointers below refer to objects inside this host's grid and are not deleted here.
    CGridHost host;
    CXTPPropertyGridItem* pItem = nullptr;
    CXTPPropertyGridInplaceButton* pButton = nullptr;
};

} // namespace

TEST(CXTPPropertyGridInplaceButtonTest, PressCountsOnlyWhenReleasedOverTheButton)
{
    struct Case
    {
        BOOL bMoveOut;
        BOOL bMoveBackIn;
        int nClicks;
    };
    // The release is posted at the button's centre in all three cases, so the last move before it
    // decides: after a move out without a return, no click is counted.
    const Case cases[] = {{FALSE, FALSE, 1}, {TRUE, FALSE, 0}, {TRUE, TRUE, 1}};
    for (const Case& c : cases) {
        CButtonFixture f;
        const CRect rc = f.pButton->GetRect();
        ASSERT_FALSE(rc.IsRectEmpty());
        const CPoint ptIn = rc.CenterPoint();
        ::PostMessageW(f.View(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptIn.x, ptIn.y));
        if (c.bMoveOut)
            ::PostMessageW(f.View(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, ptIn.y));
        if (c.bMoveBackIn)
            ::PostMessageW(f.View(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptIn.x, ptIn.y));
        ::PostMessageW(f.View(), WM_LBUTTONUP, 0, MAKELPARAM(ptIn.x, ptIn.y));
        f.pButton->TrackClick();
        EXPECT_EQ(f.host.Count(5), c.nClicks) << c.bMoveOut << c.bMoveBackIn;
        EXPECT_FALSE(f.pButton->IsPressedButton());
        EXPECT_NE(::GetCapture(), f.View());
    }
}

TEST(CXTPPropertyGridInplaceButtonTest, LosingTheCaptureEndsThePressAsAClick)
{
    CButtonFixture f;
    // Another window takes the capture while the button is held.
    ::SetTimer(f.View(), 0, 0, [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(::GetCapture(), nId);
        ::ReleaseCapture();
    });
    // No move or release is queued; the timer callback giving up the capture is what ends the
    // press, and it still counts as one click.
    f.pButton->TrackClick();
    ::KillTimer(f.View(), 0);
    EXPECT_EQ(f.host.Count(5), 1);
}

TEST(CXTPPropertyGridInplaceButtonTest, DisabledButtonsIgnorePressesAndKeysAndAreNeverHot)
{
    CButtonFixture f;
    f.pButton->m_bEnabled = FALSE;
    f.host.m_grid.GetView()->SetHotButton(f.pButton);
    EXPECT_FALSE(f.pButton->IsHotButton());
    // Returns without any release queued, since a disabled button does not start a press.
    f.pButton->TrackClick();
    EXPECT_FALSE(f.pButton->HandleKey(VK_RETURN));
    EXPECT_EQ(f.host.Count(5), 0);

    f.pButton->m_bEnabled = TRUE;
    struct Case
    {
        UINT nKey;
        BOOL bPressed;
    };
    // Return, Space, Down and F4 each press the button; a letter is reported as unhandled.
    const Case cases[] = {{VK_RETURN, TRUE}, {VK_SPACE, TRUE}, {VK_DOWN, TRUE}, {VK_F4, TRUE}, {'A', FALSE}};
    for (const Case& c : cases) {
        // The host's count keeps growing over the loop, so each key is judged by the difference.
        const int nBefore = f.host.Count(5);
        EXPECT_EQ(f.pButton->HandleKey(c.nKey), c.bPressed) << c.nKey;
        EXPECT_EQ(f.host.Count(5) - nBefore, c.bPressed ? 1 : 0) << c.nKey;
    }
}
