/*
 * Exercises one caption button of a docking pane: how it takes its rectangle, turns hot, tracks a
 * press, draws its glyphs and fills a tooltip record. Most tests put the button under a test owner
 * that counts moves and redraws and can hide ids, so effects on the owner are read from its
 * counters. One test uses a real docked pane instead, because there the pane decides whether the
 * button is enabled. Click runs its own message loop on the test's thread, so the messages that
 * end it must be queued before the call, and leftovers are pumped out before the next case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MessagePump.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "platform/classlib/CDC.h"

namespace {

// Packs pt into the low and high word of lParam, the way mouse messages carry it. Key messages
// leave pt at its default, which makes lParam 0.
MSG Message(HWND hWnd, UINT message, WPARAM wParam = 0, CPoint pt = CPoint(0, 0))
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    return msg;
}

// Keeps the real cursor away from the test windows.
void ParkCursor()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

} // namespace

TEST(CXTPDockingPaneCaptionButtonTest, SetRectTellsTheOwnerOnlyOfMoves)
{
    CaptionButtonOwner owner;
    CXTPDockingPaneCaptionButton* pButton = owner.AddButton(CaptionButtonClose);
    EXPECT_TRUE(pButton->GetRect().IsRectNull());
    EXPECT_EQ(CaptionButtonClose, pButton->GetID());
    EXPECT_EQ(&owner, pButton->GetOwner());

    // The button starts with a null rectangle, so this one is a change and counts as the first
    // move. Setting equal values again is not a change and leaves the counter at 1.
    pButton->SetRect(CRect(10, 2, 24, 16));
    EXPECT_EQ(1, owner.m_nMoves);
    pButton->SetRect(CRect(10, 2, 24, 16));
    EXPECT_EQ(1, owner.m_nMoves);
    // An empty rectangle is a change like any other: the count goes from 1 to 2.
    pButton->SetRect(CRect(0, 0, 0, 0));
    EXPECT_EQ(2, owner.m_nMoves);

    // Without an owner the rectangle is not taken.
    CXTPDockingPaneCaptionButton orphan(CaptionButtonMenu, nullptr);
    orphan.SetRect(CRect(1, 1, 5, 5));
    EXPECT_TRUE(orphan.GetRect().IsRectNull());
    // Visibility is the owner's answer, so a button without one reads as invisible; the enabled
    // state falls back to TRUE instead.
    EXPECT_FALSE(orphan.IsVisible());
    EXPECT_TRUE(orphan.IsEnabled());
}

TEST(CXTPDockingPaneCaptionButtonTest, VisibilityComesFromTheOwner)
{
    CaptionButtonOwner owner;
    CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
    CXTPDockingPaneCaptionButton* pMenu = owner.AddButton(CaptionButtonMenu);
    // The owner is asked at the time of the IsVisible call, so hiding the id after the button was
    // added still works. The lookup by id ignores this set and returns the hidden menu button too.
    owner.m_hidden.insert(CaptionButtonMenu);
    EXPECT_TRUE(pClose->IsVisible());
    EXPECT_FALSE(pMenu->IsVisible());
    EXPECT_EQ(pMenu, owner.FindCaptionButton(CaptionButtonMenu));
}

TEST(CXTPDockingPaneCaptionButtonTest, HotTracking)
{
    CaptionTestWnd wnd;
    CaptionButtonOwner owner;
    owner.m_hWnd = wnd.GetSafeHwnd();
    CXTPDockingPaneCaptionButton* pButton = owner.AddButton(CaptionButtonClose);
    pButton->SetRect(CRect(20, 4, 36, 20));

    // nRedraws is the running total since the test began, so the rows depend on their order.
    // bResult is TRUE only when the button turns hot; staying hot and leaving both give FALSE, and
    // bHot tells those two apart.
    struct Step
    {
        CPoint pt;
        BOOL bResult;
        BOOL bHot;
        int nRedraws;
    };
    const Step steps[] = {
        {CPoint(25, 10), TRUE, TRUE, 1}, // becomes hot
        {CPoint(30, 12), FALSE, TRUE, 1}, // already hot: nothing
        {CPoint(50, 10), FALSE, FALSE, 2}, // leaves
        {CPoint(60, 10), FALSE, FALSE, 2}, // still outside: nothing
        {CPoint(20, 4), TRUE, TRUE, 3}, // the top-left corner is inside
        {CPoint(36, 20), FALSE, FALSE, 4}, // the bottom-right corner is not
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.pt.x << "," << step.pt.y);
        EXPECT_EQ(step.bResult, pButton->CheckHot(step.pt));
        EXPECT_EQ(step.bHot, pButton->IsHot());
        EXPECT_EQ(step.nRedraws, owner.m_nRedraws);
    }

    // The array hot-tracks every button; (-1, -1) clears them all.
    CXTPDockingPaneCaptionButton* pOther = owner.AddButton(CaptionButtonAutoHide);
    // There is a gap between the first button, which ends at x = 36, and this one, which starts at
    // 40. The point (45, 10) can therefore heat only this one.
    pOther->SetRect(CRect(40, 4, 56, 20));
    EXPECT_TRUE(owner.GetCaptionButtons()->UpdateHotState(CPoint(45, 10)));
    EXPECT_TRUE(pOther->IsHot());
    // The array's result also reports only a button that becomes hot, so cooling one down gives
    // FALSE although its state changed.
    EXPECT_FALSE(owner.GetCaptionButtons()->UpdateHotState(CPoint(-1, -1)));
    EXPECT_FALSE(pOther->IsHot());
    EXPECT_FALSE(pButton->IsHot());
}

TEST(CXTPDockingPaneCaptionButtonTest, ClickLoop)
{
    // A real mouse move that reached the window during a case would change the tracked position
    // between the posted messages.
    ParkCursor();
    CaptionTestWnd wnd;
    const HWND hWnd = wnd.GetSafeHwnd();
    CaptionButtonOwner owner;
    owner.m_hWnd = hWnd;
    CXTPDockingPaneCaptionButton* pButton = owner.AddButton(CaptionButtonClose);
    pButton->SetRect(CRect(150, 10, 166, 26));
    const CPoint ptIn(155, 15);
    const CPoint ptOut(100, 60);

    struct Case
    {
        const char* name;
        CPoint ptStart;
        std::vector<MSG> messages;
        BOOL bClick;
    };
    // The last known position decides the result, beginning with ptStart: "release inside" has no
    // move at all and still clicks, and "pressed outside, moved in" clicks although the press
    // began elsewhere. The rows for Escape, the right button and WM_CANCELMODE still end with a
    // button-up inside the button. If the loop ignored the cancelling message, that button-up
    // would turn the result into TRUE and the row would fail.
    const std::vector<Case> cases = {
        {"release inside", ptIn, {Message(hWnd, WM_LBUTTONUP, 0, ptIn)}, TRUE},
        {"release outside",
         ptIn,
         {Message(hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptOut), Message(hWnd, WM_LBUTTONUP, 0, ptOut)},
         FALSE},
        {"off and back",
         ptIn,
         {Message(hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptOut), Message(hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptIn),
          Message(hWnd, WM_LBUTTONUP, 0, ptIn)},
         TRUE},
        {"pressed outside, moved in",
         ptOut,
         {Message(hWnd, WM_MOUSEMOVE, MK_LBUTTON, ptIn), Message(hWnd, WM_LBUTTONUP, 0, ptIn)},
         TRUE},
        {"escape", ptIn, {Message(hWnd, WM_KEYDOWN, VK_ESCAPE), Message(hWnd, WM_LBUTTONUP, 0, ptIn)}, FALSE},
        {"other keys are ignored",
         ptIn,
         {Message(hWnd, WM_KEYDOWN, 'A'), Message(hWnd, WM_NCMOUSEMOVE, 0, ptOut),
          Message(hWnd, WM_LBUTTONUP, 0, ptIn)},
         TRUE},
        {"right button",
         ptIn,
         {Message(hWnd, WM_RBUTTONDOWN, MK_RBUTTON, ptIn), Message(hWnd, WM_LBUTTONUP, 0, ptIn)},
         FALSE},
        {"cancel mode", ptIn, {Message(hWnd, WM_CANCELMODE), Message(hWnd, WM_LBUTTONUP, 0, ptIn)}, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PumpPending();
        // Queued ahead because Click returns only after its loop has met an ending message;
        // without one in the queue the test would wait here.
        for (const MSG& msg : k.messages)
            ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        // Earlier cases have raised the counter, so it starts again at 0 to show that this press
        // itself caused a redraw.
        owner.m_nRedraws = 0;
        EXPECT_EQ(k.bClick, pButton->Click(&wnd, k.ptStart, TRUE));
        // Whatever ended the loop, the pressed state and the capture must be gone. A capture left
        // behind would make the next Click refuse to start.
        EXPECT_FALSE(pButton->IsPressed());
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_GT(owner.m_nRedraws, 0);
        // A cancelled loop returns with the button-up still queued; it must not end the loop of
        // the next case.
        PumpPending();
    }
}

TEST(CXTPDockingPaneCaptionButtonTest, ClickIsRefusedWhileSomeWindowHasTheCapture)
{
    CaptionTestWnd wnd;
    CaptionTestWnd other;
    CaptionButtonOwner owner;
    CXTPDockingPaneCaptionButton* pButton = owner.AddButton(CaptionButtonClose);
    pButton->SetRect(CRect(150, 10, 166, 26));
    ::SetCapture(other.GetSafeHwnd());
    ::PostMessageW(wnd.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(155, 15));
    // The queued button-up lies inside the button, so a Click that entered its loop would return
    // TRUE and fail here instead of waiting for input. A refusal also leaves the capture with its
    // holder.
    EXPECT_FALSE(pButton->Click(&wnd, CPoint(155, 15), TRUE));
    EXPECT_EQ(other.GetSafeHwnd(), ::GetCapture());
    ::ReleaseCapture();
    // The refused Click read nothing, so the button-up is still in the queue.
    PumpPending();
}

TEST(CXTPDockingPaneCaptionButtonTest, WindowCoordinatesForNonClientCaptions)
{
    ParkCursor();
    CaptionTestWnd wnd(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    const HWND hWnd = wnd.GetSafeHwnd();
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    POINT ptClientOrigin = {0, 0};
    ::ClientToScreen(hWnd, &ptClientOrigin);
    // The distance from the window's outer corner to its client corner, that is, the left border
    // and the caption with the top border. A client point plus this offset is a window point.
    const CSize szOffset(ptClientOrigin.x - rcWindow.left, ptClientOrigin.y - rcWindow.top);
    // Without a caption above the client area the two coordinate systems would have the same y,
    // and the rows below could not tell them apart.
    ASSERT_GT(szOffset.cy, 0);

    CaptionButtonOwner owner;
    owner.m_hWnd = hWnd;
    CXTPDockingPaneCaptionButton* pButton = owner.AddButton(CaptionButtonClose);
    // In window coordinates.
    const CRect rcButton(60, szOffset.cy + 10, 76, szOffset.cy + 26);
    pButton->SetRect(rcButton);

    struct Case
    {
        CPoint ptClient;
        BOOL bClick;
    };
    // With an offset of (8, 31), for example, the button spans x 60 to 76 and y 41 to 57. The
    // first row posts client (57, 15), which turns into window (65, 46), inside. The second posts
    // (65, 43), which lies inside as it stands but turns into (73, 74), below the button.
    const Case cases[] = {
        {CPoint(65 - szOffset.cx, 15), TRUE}, // over the button once turned
        {CPoint(65, rcButton.top + 2), FALSE}, // inside only if not turned
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.ptClient.x << "," << k.ptClient.y);
        PumpPending();
        ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(k.ptClient.x, k.ptClient.y));
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(k.ptClient.x, k.ptClient.y));
        // FALSE says that the button's rectangle is in window coordinates, so client points from
        // mouse messages are turned first. The start point (0, 0) is outside the button, which
        // leaves it to the posted move to bring the pointer over it.
        EXPECT_EQ(k.bClick, pButton->Click(&wnd, CPoint(0, 0), FALSE));
    }
    PumpPending();
}

TEST(CXTPDockingPaneCaptionButtonTest, GlyphsAreDrawnInTheColour)
{
    struct Case
    {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, which gives all glyph
        // functions one signature. The wrappers fix the BOOL that picks between two forms, such as
        // maximize and restore.
        void (*draw)(CDC*, CRect, COLORREF);
    };
    const Case cases[] = {
        {"close", [](CDC* pDC, CRect rc, COLORREF clr) { CXTPDockingPaneCaptionButton::DrawCloseGlyph(pDC, rc, clr); }},
        {"maximize",
         [](CDC* pDC, CRect rc, COLORREF clr) { CXTPDockingPaneCaptionButton::DrawMaximizeGlyph(pDC, rc, TRUE, clr); }},
        {"restore", [](CDC* pDC, CRect rc,
                       COLORREF clr) { CXTPDockingPaneCaptionButton::DrawMaximizeGlyph(pDC, rc, FALSE, clr); }},
        {"menu", [](CDC* pDC, CRect rc, COLORREF clr) { CXTPDockingPaneCaptionButton::DrawMenuGlyph(pDC, rc, clr); }},
        {"pinned",
         [](CDC* pDC, CRect rc, COLORREF clr) { CXTPDockingPaneCaptionButton::DrawPinGlyph(pDC, rc, TRUE, clr); }},
        {"unpinned",
         [](CDC* pDC, CRect rc, COLORREF clr) { CXTPDockingPaneCaptionButton::DrawPinGlyph(pDC, rc, FALSE, clr); }},
    };
    const COLORREF clrGlyph = RGB(200, 10, 10);
    std::vector<std::vector<COLORREF>> pictures;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestDib dib(40, 40);
        CDC* pDC = CDC::FromHandle(dib.dc);
        // White stands for untouched in the count below, so the glyph colour has to differ from
        // it.
        pDC->FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        k.draw(pDC, CRect(10, 10, 30, 30), clrGlyph);
        int nInside = 0;
        int nOutside = 0;
        std::vector<COLORREF> picture;
        for (int y = 0; y < 40; y++) {
            for (int x = 0; x < 40; x++) {
                const COLORREF clr = dib.At(x, y);
                picture.push_back(clr);
                // Any pixel that is not pure white counts as drawn, whatever its colour. PtInRect
                // leaves out the right and bottom edges, so inside means x and y from 10 to 29.
                if (clr == RGB(255, 255, 255))
                    continue;
                (CRect(10, 10, 30, 30).PtInRect(CPoint(x, y)) ? nInside : nOutside)++;
            }
        }
        // At least 9 pixels have to be drawn, and not a single one may spill over the given
        // rectangle.
        EXPECT_GT(nInside, 8);
        EXPECT_EQ(0, nOutside);
        // Each picture is compared with all earlier ones, so every pair of the six glyphs is
        // covered, including maximize against restore and the two pin states.
        for (const auto& earlier : pictures)
            EXPECT_NE(earlier, picture);
        pictures.push_back(picture);
    }
}

TEST(CXTPDockingPaneCaptionButtonTest, DisabledButtonNeverHotButStillClicks)
{
    ParkCursor();
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    CXTPDockingPaneCaptionButton* pClose = pContainer->FindCaptionButton(CaptionButtonClose);
    ASSERT_NE(nullptr, pClose);
    // Placed by hand so that the point (155, 10) used below hits the button, wherever the layout
    // had put it.
    pClose->SetRect(CRect(150, 4, 166, 20));

    struct Case
    {
        int nEnabled;
        BOOL bEnabled;
    };
    // Only the bit of value 2 decides for this button: 3 and 2 contain it and enable the button, 1
    // and 0 do not. The row with 1 shows that a non-zero setting alone is not enough.
    const Case cases[] = {{3, TRUE}, {1, FALSE}, {0, FALSE}, {2, TRUE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nEnabled);
        pPane->SetEnabled(k.nEnabled);
        // Cools the button down first. CheckHot answers TRUE only on the change to hot, so heat
        // left from the previous row would spoil the result.
        pClose->CheckHot(CPoint(-1, -1));
        EXPECT_EQ(k.bEnabled, pClose->IsEnabled());
        EXPECT_EQ(k.bEnabled, pClose->CheckHot(CPoint(155, 10)));
        EXPECT_EQ(k.bEnabled, pClose->IsHot());
        PumpPending();
        ::PostMessageW(pContainer->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(155, 10));
        // The click succeeds in all four rows, so code that must not act on a disabled button has
        // to ask IsEnabled itself.
        EXPECT_TRUE(pClose->Click(pContainer, CPoint(155, 10), TRUE));
        PumpPending();
    }
    pPane->SetEnabled(3);
}

TEST(CXTPDockingPaneCaptionButtonTest, ToolInfoCarriesTheIdsStringOverTheGivenRect)
{
    CaptionButtonOwner owner;
    struct Case
    {
        int nId;
        INT_PTR nResult;
        const wchar_t* pszText;
    };
    // The result is the button's id when a text is found for it. No text is found for 0x7ABC, so
    // the result is -1 and the text pointer stays null.
    const Case cases[] = {{CaptionButtonClose, CaptionButtonClose, L"Close"}, {0x7ABC, -1, nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nId);
        CXTPDockingPaneCaptionButton* pButton = owner.AddButton(k.nId);
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        EXPECT_EQ(k.nResult, pButton->FillToolInfo(&ti, nullptr, CRect(3, 4, 19, 20)));
        if (k.pszText == nullptr) {
            EXPECT_EQ(nullptr, ti.lpszText);
            continue;
        }
        // The text is allocated for the caller, who has to release it with free once it has been
        // compared.
        EXPECT_STREQ(k.pszText, ti.lpszText);
        EXPECT_EQ(CRect(3, 4, 19, 20), CRect(ti.rect));
        EXPECT_EQ(static_cast<UINT_PTR>(k.nId), ti.uId);
        ::free(ti.lpszText);
    }
}
