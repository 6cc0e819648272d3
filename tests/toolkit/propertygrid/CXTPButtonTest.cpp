#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/propertygrid/PropertyGridTestSupport.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/propertygrid/CXTPButton.h"
#include "toolkit/propertygrid/CXTPButtonTheme.h"

namespace {

const UINT kButtonID = 101;
const int kWidth = 90;
const int kHeight = 26;

// A themed button on its own host.
struct ButtonFixture
{
    CControlHost host;
    CXTPButton button;

    explicit ButtonFixture(DWORD dwKind, LPCTSTR lpszCaption = L"Go", int nTheme = 12, int cx = kWidth,
                           int cy = kHeight)
    {
        button.Create(lpszCaption, WS_CHILD | WS_VISIBLE | dwKind, CRect(10, 10, 10 + cx, 10 + cy), &host, kButtonID);
        button.SetTheme(nTheme);
    }

    // The button as it paints itself, on a white canvas.
    void Render(CMemoryCanvas& canvas)
    {
        button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }
};

} // namespace

// Theme 12 faces by state: idle, hot, pressed, and the hot default button's
// 50 % blends of pushed and hot (per channel (a·50 + b·50 + 50) / 100).
TEST(CXTPButtonTest, Office2013PushButtonFacesByState)
{
    struct Case
    {
        DWORD dwKind;
        bool bHot;
        bool bPressed;
        COLORREF clrBack;
        COLORREF clrBorder;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, false, false, RGB(253, 253, 253), RGB(171, 171, 171)},
        {BS_PUSHBUTTON, true, false, RGB(213, 225, 242), RGB(163, 189, 227)},
        {BS_PUSHBUTTON, true, true, RGB(163, 189, 227), RGB(43, 87, 154)},
        {BS_DEFPUSHBUTTON, true, false, RGB(188, 207, 235), RGB(103, 138, 191)},
        {BS_DEFPUSHBUTTON, false, false, RGB(253, 253, 253), RGB(163, 189, 227)},
    };
    for (const Case& c : cases) {
        ButtonFixture f(c.dwKind, L"Press me");
        f.button.SetHot(c.bHot);
        if (c.bPressed)
            f.button.SendMessage(BM_SETSTATE, TRUE);
        CMemoryCanvas canvas(kWidth, kHeight);
        f.Render(canvas);
        SCOPED_TRACE(testing::Message() << "kind " << c.dwKind << " hot " << c.bHot << " pressed " << c.bPressed);
        EXPECT_EQ(canvas.Pixel(2, 2), c.clrBack);
        EXPECT_EQ(canvas.Pixel(kWidth - 3, kHeight - 3), c.clrBack);
        EXPECT_EQ(canvas.Pixel(0, kHeight / 2), c.clrBorder);
        EXPECT_EQ(canvas.Pixel(kWidth / 2, 0), c.clrBorder);
        EXPECT_EQ(canvas.Pixel(kWidth - 1, kHeight - 1), c.clrBorder);
        // The caption keeps its colour in every enabled state.
        EXPECT_GT(canvas.Count(CRect(4, 4, kWidth - 4, kHeight - 4), RGB(68, 68, 68)), 0);
    }
}

// A three-state box in state 2: theme 12 fills the inner square with the
// mark; the base theme shows the visual style's mixed state (9) when it may
// use it, and the classic mixed glyph with use-visual-styles off or theme 8.
TEST(CXTPButtonTest, CheckBoxInStateTwoByTheme)
{
    {
        ButtonFixture f(BS_AUTO3STATE, L"Mixed");
        f.button.SetCheck(BST_INDETERMINATE);
        CMemoryCanvas canvas(kWidth, kHeight);
        f.Render(canvas);
        const CRect rc = f.button.GetTheme()->GetPartRect(CDC::FromHandle(canvas.Handle()), &f.button, 1);
        EXPECT_EQ(rc.Size(), CSize(13, 13));
        EXPECT_EQ(canvas.Pixel(rc.left, rc.top + 6), RGB(171, 171, 171));
        EXPECT_EQ(canvas.Pixel(rc.left + 1, rc.top + 1), RGB(253, 253, 253));
        EXPECT_EQ(canvas.Pixel(rc.left + 3, rc.top + 3), RGB(139, 139, 139));
        EXPECT_EQ(canvas.Pixel(rc.right - 4, rc.bottom - 4), RGB(139, 139, 139));
        EXPECT_EQ(canvas.Pixel(rc.left + 3, rc.bottom - 4), RGB(139, 139, 139));
    }

    struct Case
    {
        int nTheme;
        BOOL bUseVisualStyle;
        bool bStyled;
    };
    const Case cases[] = {{0, TRUE, true}, {6, TRUE, true}, {0, FALSE, false}, {8, FALSE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.nTheme << " visual style " << c.bUseVisualStyle);
        ButtonFixture f(BS_AUTO3STATE, L"Mixed", c.nTheme);
        f.button.SetUseVisualStyle(c.bUseVisualStyle);
        EXPECT_EQ(f.button.GetTheme()->IsStyleDrawn(&f.button) != FALSE, c.bStyled);
        f.button.SetCheck(BST_INDETERMINATE);
        CMemoryCanvas canvas(kWidth, kHeight);
        f.Render(canvas);
        const CRect rc = f.button.GetTheme()->GetPartRect(CDC::FromHandle(canvas.Handle()), &f.button, 1);

        // The same glyph drawn straight onto the same background.
        CMemoryCanvas expected(kWidth, kHeight);
        const CRect rcAll(0, 0, kWidth, kHeight);
        ::FillRect(expected.Handle(), &rcAll, ::GetSysColorBrush(COLOR_BTNFACE));
        if (c.bStyled) {
            CXTPWinThemeWrapper style(TRUE);
            style.OpenThemeData(nullptr, L"BUTTON");
            ASSERT_TRUE(SUCCEEDED(style.DrawThemeBackground(expected.Handle(), 3, 9, &rc, nullptr)));
        } else {
            CRect rcGlyph = rc;
            ::DrawFrameControl(expected.Handle(), &rcGlyph, DFC_BUTTON,
                               DFCS_BUTTONCHECK | DFCS_BUTTON3STATE | DFCS_CHECKED);
        }
        int nDifferent = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x)
                nDifferent += canvas.Pixel(x, y) != expected.Pixel(x, y);
        }
        EXPECT_EQ(nDifferent, 0);
    }
}

// A group box whose caption is empty or only '&' draws its frame unbroken;
// a real caption cuts it.
TEST(CXTPButtonTest, GroupBoxFrameBreaksOnlyForACaption)
{
    struct Case
    {
        LPCTSTR lpszCaption;
        bool bUnbroken;
    };
    const Case cases[] = {{L"", true}, {L"&", true}, {L"&Group", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caption \"" << CStringA(c.lpszCaption).GetString() << "\"");
        ButtonFixture f(BS_GROUPBOX, c.lpszCaption, 12, 120, 60);
        CMemoryCanvas canvas(120, 60);
        f.Render(canvas);
        int nFrameRows = 0;
        for (int y = 0; y < 30; ++y)
            nFrameRows += canvas.Pixel(20, y) == RGB(171, 171, 171);
        EXPECT_EQ(nFrameRows == 1, c.bUnbroken);
        // The sides are whole either way.
        EXPECT_EQ(canvas.Pixel(0, 40), RGB(171, 171, 171));
    }
}

// Image and caption placement: relation 3 puts the image before the caption
// and centres the pair; relation 0 centres each on its own; without an image
// (or without a caption) relation 3 is relation 0.
TEST(CXTPButtonTest, ImageAndCaptionRelations)
{
    struct Case
    {
        LPCTSTR lpszCaption;
        bool bImage;
        int nRelation;
    };
    const Case cases[] = {
        {L"Caption", false, 0}, {L"Caption", false, 3}, {L"Caption", true, 0}, {L"Caption", true, 3}, {L"", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.bImage << " relation " << c.nRelation);
        ButtonFixture f(BS_PUSHBUTTON, c.lpszCaption, 12, 160, 40);
        if (c.bImage) {
            HICON hIcon = ::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION));
            ASSERT_TRUE(f.button.AssignIcon(CSize(16, 16), hIcon, nullptr));
        }
        f.button.SetTextImageRelation(c.nRelation);
        CMemoryCanvas canvas(160, 40);
        CRect rcCaption, rcImage;
        UINT nFormat = 0;
        f.button.GetTheme()->LayoutFace(CDC::FromHandle(canvas.Handle()), &f.button, &rcCaption, &nFormat, &rcImage);
        const CRect rcArea(4, 4, 156, 36);
        const int nAreaCentre2 = rcArea.left + rcArea.right;
        if (c.bImage && c.nRelation == 3 && c.lpszCaption[0] != 0) {
            EXPECT_EQ(rcImage.Size(), CSize(16 + 3, 16));
            EXPECT_GE(rcCaption.left, rcImage.right);
            // The pair is centred: equal spare room on both sides (within rounding).
            EXPECT_NEAR(rcImage.left - rcArea.left, rcArea.right - rcCaption.right, 1);
        } else {
            if (c.lpszCaption[0] != 0) {
                EXPECT_NEAR(rcCaption.left + rcCaption.right, nAreaCentre2, 1);
            }
            if (c.bImage) {
                EXPECT_NEAR(rcImage.left + rcImage.right, nAreaCentre2, 1);
            }
        }
        EXPECT_NE(nFormat & DT_CENTER, 0u);
    }
    // A caption without an image sits the same way in relations 0 and 3.
    ButtonFixture f(BS_PUSHBUTTON, L"Caption", 12, 160, 40);
    CMemoryCanvas canvas(160, 40);
    CRect rc0, rc3;
    f.button.SetTextImageRelation(0);
    f.button.GetTheme()->LayoutFace(CDC::FromHandle(canvas.Handle()), &f.button, &rc0, nullptr, nullptr);
    f.button.SetTextImageRelation(3);
    f.button.GetTheme()->LayoutFace(CDC::FromHandle(canvas.Handle()), &f.button, &rc3, nullptr, nullptr);
    EXPECT_EQ(rc0, rc3);
}

// A press (BM_SETSTATE TRUE) drops down styles 1, 2 and 4 once; plain and
// split buttons do not; the notification is code 7 from the button.
TEST(CXTPButtonTest, PressDropsDownByStyle)
{
    struct Case
    {
        int nStyle;
        size_t nExpected;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.nStyle);
        ButtonFixture f(BS_PUSHBUTTON);
        LPARAM lFrom = 0;
        f.host.m_onCommand = [&lFrom](WPARAM, LPARAM lParam) { lFrom = lParam; };
        f.button.SetDropDownStyle(c.nStyle);
        f.button.SendMessage(BM_SETSTATE, TRUE);
        f.button.SendMessage(BM_SETSTATE, TRUE);
        f.button.SendMessage(BM_SETSTATE, FALSE);
        const std::vector<UINT> ids = f.host.Codes(CXTPButton::kDropDownCode);
        ASSERT_EQ(ids.size(), c.nExpected);
        if (c.nExpected != 0) {
            EXPECT_EQ(ids[0], kButtonID);
            EXPECT_EQ(lFrom, reinterpret_cast<LPARAM>(f.button.m_hWnd));
        }
        EXPECT_EQ(f.button.GetPressedState(), CXTPButton::xtpPushUp);
    }
}

// A split button drops down for a click on its arrow part or for Space only.
TEST(CXTPButtonTest, SplitButtonDropsDownFromItsArrow)
{
    struct Case
    {
        int x;
        bool bSpace;
        size_t nExpected;
    };
    // The arrow part: the last 4 + 16 pixels.
    const Case cases[] = {{kWidth - 5, false, 1}, {kWidth - 20, false, 1}, {10, false, 0}, {0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " space " << c.bSpace);
        ButtonFixture f(BS_PUSHBUTTON);
        f.button.SetDropDownStyle(CXTPButton::xtpDropDownSplit);
        if (c.bSpace) {
            f.button.SendMessage(WM_CHAR, VK_SPACE, 0x00390001);
        } else {
            f.button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, 10));
            f.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, 10));
        }
        EXPECT_EQ(f.host.Codes(CXTPButton::kDropDownCode).size(), c.nExpected);
    }
}

// While the parent handles the drop-down, a further BM_SETSTATE leaves the
// state at 2; afterwards it is 0.
TEST(CXTPButtonTest, SecondSetStateDuringDropDownKeepsTheDropDownState)
{
    ButtonFixture f(BS_PUSHBUTTON);
    f.button.SetDropDownStyle(CXTPButton::xtpDropDownArrow);
    std::vector<int> states;
    f.host.m_onCommand = [&](WPARAM wParam, LPARAM) {
        if (HIWORD(wParam) != CXTPButton::kDropDownCode)
            return;
        states.push_back(f.button.GetPressedState());
        f.button.SendMessage(BM_SETSTATE, FALSE);
        states.push_back(f.button.GetPressedState());
        f.button.SendMessage(BM_SETSTATE, TRUE);
        states.push_back(f.button.GetPressedState());
    };
    f.button.SendMessage(BM_SETSTATE, TRUE);
    EXPECT_EQ(states, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(f.host.Codes(CXTPButton::kDropDownCode).size(), 1u);
    EXPECT_EQ(f.button.GetPressedState(), CXTPButton::xtpPushUp);
}

// The mouse leaving without a further WM_MOUSEMOVE still clears hot.
TEST(CXTPButtonTest, HotClearsThroughMouseLeave)
{
    ButtonFixture f(BS_PUSHBUTTON);
    CPoint pt(5, 5);
    f.button.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    f.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(f.button.IsHot());
    ::SetCursorPos(390, 290);
    EXPECT_TRUE(PumpUntil([&] { return !f.button.IsHot(); }));
    // A group box never turns hot.
    ButtonFixture g(BS_GROUPBOX);
    g.button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(g.button.IsHot());
}

// Message 0x274B switches the theme by id; only 0 and 6 use the visual style.
TEST(CXTPButtonTest, ThemeSwitchById)
{
    struct Case
    {
        int nTheme;
        int nThemeId;
        BOOL bUseVisualStyle;
    };
    const Case cases[] = {
        {0, 0, TRUE},    {1, 1, FALSE},   {2, 2, FALSE},   {3, 3, FALSE},  {4, 4, FALSE},   {5, 5, FALSE},
        {6, 0, TRUE},    {7, 7, FALSE},   {8, 0, FALSE},   {11, 0, FALSE}, {12, 12, FALSE}, {13, 0, FALSE},
        {14, 14, FALSE}, {15, 15, FALSE}, {16, 16, FALSE}, {17, 0, FALSE},
    };
    ButtonFixture f(BS_PUSHBUTTON);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.nTheme);
        EXPECT_EQ(f.button.SendMessage(CXTPControlTheme::kMsgSetControlTheme, c.nTheme), 0);
        ASSERT_NE(f.button.GetTheme(), nullptr);
        EXPECT_EQ(f.button.GetTheme()->GetThemeId(), c.nThemeId);
        EXPECT_EQ(f.button.GetUseVisualStyle(), c.bUseVisualStyle);
    }
}

// Setting the text of a visible button lets only the theme paint it.
TEST(CXTPButtonTest, SetTextKeepsTheThemedFace)
{
    ButtonFixture f(BS_PUSHBUTTON);
    ::UpdateWindow(f.button.m_hWnd);
    f.button.SetWindowText(L"Other");
    EXPECT_NE(f.button.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(f.button.GetCaptionText(), CString(L"Other"));
    ::UpdateWindow(f.button.m_hWnd);
    HDC hdc = ::GetDC(f.button.m_hWnd);
    EXPECT_EQ(::GetPixel(hdc, 2, 2), RGB(253, 253, 253));
    ::ReleaseDC(f.button.m_hWnd, hdc);
}

// The single tool covers the client area less 2 pixels, and only with a text.
TEST(CXTPButtonTest, ToolHitTestNeedsATooltipText)
{
    struct Case
    {
        LPCTSTR lpszTip;
        CPoint point;
        INT_PTR nExpected;
    };
    const Case cases[] = {
        {L"", CPoint(20, 10), -1},
        {L"Tip", CPoint(20, 10), 1},
        {L"Tip", CPoint(1, 10), -1},
        {L"Tip", CPoint(kWidth - 2, 10), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.point.x);
        ButtonFixture f(BS_PUSHBUTTON);
        f.button.SetTooltip(c.lpszTip);
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        EXPECT_EQ(f.button.OnToolHitTest(c.point, &ti), c.nExpected);
        if (c.nExpected == 1) {
            EXPECT_EQ(ti.uId, 1u);
        }
        if (ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACKW)
            ::free(ti.lpszText);
    }
}
