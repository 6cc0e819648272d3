/*
 * Tests the status bar as a whole: creation, layout of its panes, window messages, command
 * updates, saved state, the customization popup, tooltips, painting and theme margins. Most tests
 * share a fixture with a bar in a frame window that is left hidden until a test needs it on
 * screen. The bar is sized directly and laid out at once, so pane rectangles can be compared
 * without running a message loop. Saved state goes to a registry key of the tests' own, which is
 * deleted before and after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/DAVRegisterCommandBarsClasses.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"

namespace {

// Must name the same key as the SetRegistryKey call in StatusApp; otherwise the cleanup would
// delete another tree and old values would reach the next run.
constexpr wchar_t kRoot[] = L"Software\\PantelloStatusBarTests";

// Gives the profile functions a registry key of their own. A test constructs it before saving,
// since the bar's values are read back through this object.
class StatusApp : public CWinApp
{
public:
    StatusApp() : CWinApp(L"StatusProbe") { SetRegistryKey(L"PantelloStatusBarTests"); }
};

// A frame that also records double clicks, frame changes and sizing.
class StatusFrame : public CommandRecordingFrame
{
public:
    // Answers double clicks itself and leaves other notifications to the base class. Returning
    // TRUE marks the notification as handled, and the answer in pResult goes back to the bar,
    // which decides by it whether to go on.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The cast comes before the code is checked, so just the common header may be read until
        // the code is known to be a double click.
        auto* pMouse = reinterpret_cast<NMMOUSE*>(lParam);
        if (pMouse->hdr.code == static_cast<UINT>(NM_DBLCLK)) {
            // The item is an unsigned pointer-sized field; going through INT_PTR turns the
            // all-ones value back into -1, the answer for no pane.
            m_nDblClkItem = static_cast<int>(static_cast<INT_PTR>(pMouse->dwItemSpec));
            *pResult = m_lDblClkAnswer;
            return TRUE;
        }
        return CommandRecordingFrame::OnNotify(wParam, lParam, pResult);
    }
    // Counts frame recalculations and catches sizing commands; other messages go on to the base
    // class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE)
            m_nFrameChanges++;
        // Recorded instead of starting the system's sizing loop.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_SIZE) {
            // The low four bits of a system command are masked off for the test above but kept
            // here: SC_SIZE | 6 is 0xF006, which matches 0xF000 and is stored complete.
            m_nSizeCommand = static_cast<int>(wParam);
            return 0;
        }
        return CommandRecordingFrame::WindowProc(message, wParam, lParam);
    }
    // Starts at -2 because -1 is a real report, meaning a double click that hit no pane.
    int m_nDblClkItem = -2;
    // 1 tells the bar that the owner dealt with the double click; 0 lets the pane act on it.
    LRESULT m_lDblClkAnswer = 1;
    int m_nFrameChanges = 0;
    int m_nSizeCommand = 0;
};

// A theme that draws from style images, which no test loads.
class StyleImageTheme : public TestTheme
{
public:
    BOOL UsesResourceImages() override { return TRUE; }
};

// A top-down 32-bit picture of a window's client area, filled with a marker
// colour and then printed by the window (WM_PRINTCLIENT).
class ClientPicture
{
public:
    // bFromScreen: what the window painted on screen instead of printing it.
    explicit ClientPicture(HWND hWnd, bool bFromScreen = false) : m_dib(ClientSize(hWnd).cx, ClientSize(hWnd).cy)
    {
        const RECT rc{0, 0, Width(), Height()};
        // Filling with the marker first shows later which pixels nobody painted.
        HBRUSH hMarker = ::CreateSolidBrush(kMarker);
        ::FillRect(m_dib.dc, &rc, hMarker);
        ::DeleteObject(hMarker);
        if (bFromScreen) {
            // The copy takes what is really on the screen, so the window must be visible and
            // uncovered when this variant is used.
            HDC hWindowDC = ::GetDC(hWnd);
            ::BitBlt(m_dib.dc, 0, 0, Width(), Height(), hWindowDC, 0, 0, SRCCOPY);
            ::ReleaseDC(hWnd, hWindowDC);
        } else {
            ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dib.dc), PRF_CLIENT);
        }
    }
    COLORREF At(int x, int y) const { return m_dib.At(x, y); }
    // Pixels of the rectangle whose colour is close to clr.
    int Count(const CRect& rc, COLORREF clr) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++) {
                COLORREF c = At(x, y);
                // Each channel may differ by up to 59, so the softened edges of text still count:
                // RGB(200, 40, 40) matches pure red, white does not. Black is also within reach of
                // the marker colour.
                if (std::abs(GetRValue(c) - GetRValue(clr)) < 60 && std::abs(GetGValue(c) - GetGValue(clr)) < 60 &&
                    std::abs(GetBValue(c) - GetBValue(clr)) < 60)
                    n++;
            }
        return n;
    }
    int Width() const { return m_dib.width; }
    int Height() const { return m_dib.height; }

    static constexpr COLORREF kMarker = RGB(1, 2, 3);

private:
    // Static, because the constructor calls it before m_dib exists.
    static CSize ClientSize(HWND hWnd)
    {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        // A client rectangle begins at (0, 0), so its right and bottom are the size.
        return CSize(rc.right, rc.bottom);
    }

    TestDib m_dib;
};

// Keeps the bar, the frame and optional command bars by pointer. The command bars are made when a
// test asks for a theme; without UseTheme the bar works without them.
class CXTPStatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new StatusFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Status bar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pBar = new CXTPStatusBar;
        ASSERT_TRUE(
            m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_BOTTOM, 59393));
    }
    void TearDown() override
    {
        // The bar goes before the command bars it points to, and the frame last. The check allows
        // for a frame window that is already gone.
        delete m_pBar;
        delete m_pCommandBars;
        if (m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
    }

    // The bar draws with this paint manager (its command bars own it).
    void UseTheme(CXTPPaintManager* pTheme)
    {
        // A second call reuses the command bars and just replaces their paint manager.
        if (m_pCommandBars == nullptr)
            m_pCommandBars = new CXTPCommandBars;
        m_pCommandBars->SetPaintManager(pTheme);
        m_pBar->SetCommandBars(m_pCommandBars);
    }

    // Sizes the bar itself so the frame's layout does not interfere.
    void SizeBar(int cx, int cy = 22)
    {
        ::SetWindowPos(m_pBar->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        // Brings the pane rectangles up to date before the caller reads them.
        m_pBar->RecalcLayout();
    }
    // Gives the right limit for panes, computed as the layout does it: the window's size, moved to
    // the origin and reduced by CalcInsideRect for borders and the gripper. Tests compare with
    // this because the gripper's width depends on system metrics.
    int InsideRight() const
    {
        CRect rc;
        ::GetWindowRect(m_pBar->m_hWnd, &rc);
        CRect rcInside(0, 0, rc.Width(), rc.Height());
        m_pBar->CalcInsideRect(rcInside, TRUE);
        return rcInside.right;
    }
    // Measures with the bar's own font, so expected widths follow the fonts of the machine. The
    // old font is selected back before the DC is released.
    int TextWidth(LPCWSTR lpszText) const
    {
        HDC hDC = ::GetDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hDC, m_pBar->GetFont()->GetSafeHandle());
        SIZE sz{};
        ::GetTextExtentPoint32W(hDC, lpszText, static_cast<int>(wcslen(lpszText)), &sz);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(nullptr, hDC);
        return sz.cx;
    }
    // Adds a pane with a given style and width. A new pane is appended, so the last index is the
    // one that SetPaneInfo must change.
    CXTPStatusBarPane* Plain(UINT nID, UINT nStyle, int cxWidth)
    {
        CXTPStatusBarPane* pPane = m_pBar->AddIndicator(nID);
        m_pBar->SetPaneInfo(m_pBar->GetPaneCount() - 1, nID, nStyle, cxWidth);
        return pPane;
    }

    StatusFrame* m_pFrame = nullptr;
    CXTPStatusBar* m_pBar = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
};

// The four zeros need no string and give empty panes; the texts of the other three come from
// string resources: CAP, NUM and SCRL.
const UINT kIndicators[] = {0, 0, 0, 0, 59137, 59138, 59139};

} // namespace

TEST_F(CXTPStatusBarTest, CreationTakesTheClassAndStyles)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(m_pBar->m_hWnd, szClass, 64);
    EXPECT_STREQ(L"DAVStatusBar", szClass);
    EXPECT_EQ(59393, ::GetDlgCtrlID(m_pBar->m_hWnd));
    // Bottom with a top border loses its border bits; the frame is resizable.
    EXPECT_EQ(DWORD(CBRS_ALIGN_BOTTOM), m_pBar->GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
    EXPECT_TRUE(m_pBar->m_bShowGripper);
    EXPECT_EQ(2, m_pBar->m_cyTopBorder);
    EXPECT_GE(m_pBar->CalcFixedLayout(TRUE, TRUE).cy, 20);
    // The width is a request for as much as there is, not a measured size.
    EXPECT_EQ(32767, m_pBar->CalcFixedLayout(TRUE, TRUE).cx);
    ::SendMessageW(m_pBar->m_hWnd, 0x408, 40, 0);
    // The 40 sent with the message raises the minimum height, and the layout takes it over at
    // once.
    EXPECT_EQ(40, m_pBar->CalcFixedLayout(TRUE, TRUE).cy);
}

TEST_F(CXTPStatusBarTest, SevenIndicatorsFillTheBar)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 7));
    SizeBar(600);
    ASSERT_EQ(7, m_pBar->GetPaneCount());
    // The first indicator becomes the borderless stretch pane without being asked to.
    EXPECT_EQ(UINT(SBPS_NOBORDERS | SBPS_STRETCH), m_pBar->GetPaneStyle(0));
    EXPECT_STREQ(L"CAP", m_pBar->GetPaneText(4));
    EXPECT_STREQ(L"SCRL", m_pBar->GetPaneText(6));
    const int nPadding = 6; // 3 + 3 inner margins at 96 DPI
    const wchar_t* texts[] = {L"CAP", L"NUM", L"SCRL"};
    for (int i = 4; i < 7; i++) {
        CRect rc;
        m_pBar->GetItemRect(i, &rc);
        // Text width, 6 pixels of inner margin and 2 more for the frame.
        EXPECT_EQ(TextWidth(texts[i - 4]) + nPadding + 2, rc.Width()) << i;
    }
    for (int i = 1; i < 4; i++) {
        CRect rc;
        m_pBar->GetItemRect(i, &rc);
        // Without text just the margins and the frame remain: 6 + 2 = 8.
        EXPECT_EQ(nPadding + 2, rc.Width()) << i;
    }
    // Panes follow each other with the group gap; the stretch pane takes the rest.
    for (int i = 0; i + 1 < 7; i++) {
        CRect rc, rcNext;
        m_pBar->GetItemRect(i, &rc);
        m_pBar->GetItemRect(i + 1, &rcNext);
        EXPECT_EQ(rc.right + 2, rcNext.left) << i;
    }
    CRect rcFirst, rcLast;
    m_pBar->GetItemRect(0, &rcFirst);
    m_pBar->GetItemRect(6, &rcLast);
    EXPECT_EQ(0, rcFirst.left);
    // The stretch pane takes up the slack, so the last pane ends exactly at the inside limit,
    // before the gripper.
    EXPECT_EQ(InsideRight(), rcLast.right);
    // The panes begin below the bar's top border of 2 pixels.
    EXPECT_EQ(2, rcFirst.top);
}

TEST_F(CXTPStatusBarTest, StretchPanesShareByIntegerDivision)
{
    struct Case
    {
        int cxBar;
    };
    // 300 and 301 are neighbours, so one of them leaves an odd number of free pixels, whatever the
    // gripper's width is.
    for (Case c : {Case{300}, Case{301}, Case{257}}) {
        // Panes stay in the bar from one case to the next, so each case starts by emptying it.
        m_pBar->RemoveAll();
        Plain(100, SBPS_STRETCH, 10);
        Plain(101, SBPS_STRETCH, 10);
        Plain(102, 0, 30);
        SizeBar(c.cxBar);
        // Each pane needs its width plus 2, and each but the first another 2 for the gap: 12, 14
        // and 34.
        int nFree = InsideRight() - (10 + 2) - (10 + 2 + 2) - (30 + 2 + 2);
        CRect rc1, rc2, rc3;
        m_pBar->GetItemRect(0, &rc1);
        m_pBar->GetItemRect(1, &rc2);
        m_pBar->GetItemRect(2, &rc3);
        // The first stretch pane gets the rounded-down half and the second the rest. With 101 free
        // pixels they get 50 and 51, so the widths are 62 and 63 and no pixel is lost.
        EXPECT_EQ(12 + nFree / 2, rc1.Width()) << c.cxBar;
        EXPECT_EQ(12 + nFree - nFree / 2, rc2.Width()) << c.cxBar;
        EXPECT_EQ(32, rc3.Width()) << c.cxBar;
        EXPECT_EQ(InsideRight(), rc3.right) << c.cxBar;
    }
}

TEST_F(CXTPStatusBarTest, NarrowBarDropsThePanesThatDoNotFit)
{
    Plain(100, SBPS_STRETCH, 50);
    Plain(101, 0, 40);
    Plain(102, 0, 40);
    Plain(103, 0, 10);
    // Inside width: the stretch pane and one fixed pane fit, not the second.
    int cxGripper = 2 * ::GetSystemMetrics(SM_CXBORDER) + ::GetSystemMetrics(SM_CXVSCROLL);
    // After the first two panes and their gaps 20 pixels are left. The third pane needs 42 and is
    // dropped. The fourth would fit with its 12, but is dropped too, as nothing is placed after a
    // pane that found no room.
    SizeBar(52 + 2 + 42 + 2 + 20 + cxGripper);
    EXPECT_TRUE(m_pBar->GetPane(1)->IsVisible());
    for (int i = 2; i < 4; i++) {
        EXPECT_FALSE(m_pBar->GetPane(i)->IsVisible()) << i;
        EXPECT_TRUE(m_pBar->GetPane(i)->m_rcPane.IsRectEmpty()) << i;
        // Lack of room has its own flag, apart from being hidden by the caller, so a later layout
        // can take it back without showing panes the user hid.
        EXPECT_EQ(DWORD(CXTPStatusBarPane::hideNoRoom), m_pBar->GetPane(i)->m_dwHideFlags) << i;
    }
    // Narrower than the stretch pane itself: it is cut at the edge.
    SizeBar(30 + cxGripper);
    CRect rc;
    m_pBar->GetItemRect(0, &rc);
    EXPECT_EQ(InsideRight(), rc.right);
    EXPECT_FALSE(m_pBar->GetPane(1)->IsVisible());
    // Wide again: everything comes back.
    SizeBar(600);
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(m_pBar->GetPane(i)->IsVisible()) << i;
}

TEST_F(CXTPStatusBarTest, GripperHitTestGoesWithMaximizing)
{
    SizeBar(400);
    CRect rc;
    ::GetWindowRect(m_pBar->m_hWnd, &rc);
    // Hit tests take screen coordinates, so the points come from the window rectangle. The corner
    // point is 3 pixels from the right edge, within the gripper.
    LPARAM ptCorner = MAKELPARAM(rc.right - 3, rc.top + 5);
    LPARAM ptMiddle = MAKELPARAM(rc.left + 100, rc.top + 5);
    EXPECT_EQ(HTBOTTOMRIGHT, ::SendMessageW(m_pBar->m_hWnd, WM_NCHITTEST, 0, ptCorner));
    EXPECT_EQ(HTCLIENT, ::SendMessageW(m_pBar->m_hWnd, WM_NCHITTEST, 0, ptMiddle));
    // Maximized by its style alone: showing it maximized would activate it,
    // and tests that share a display must not take the focus.
    ::SetWindowLongPtrW(m_pFrame->m_hWnd, GWL_STYLE, ::GetWindowLongPtrW(m_pFrame->m_hWnd, GWL_STYLE) | WS_MAXIMIZE);
    ASSERT_TRUE(::IsZoomed(m_pFrame->m_hWnd));
    ::GetWindowRect(m_pBar->m_hWnd, &rc);
    EXPECT_EQ(HTCLIENT, ::SendMessageW(m_pBar->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(rc.right - 3, rc.top + 5)));
    EXPECT_FALSE(m_pBar->IsGripperShown());
    CRect rcInside(0, 0, 100, 20);
    m_pBar->CalcInsideRect(rcInside, TRUE);
    // Without a gripper nothing is taken off the right side.
    EXPECT_EQ(100, rcInside.right);
}

TEST_F(CXTPStatusBarTest, WindowTextIsThePaneWithIdZero)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 7));
    // Here 0 reports success. Four panes have the id 0, and the first of them takes the text.
    EXPECT_EQ(0, ::SendMessageW(m_pBar->m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")));
    EXPECT_STREQ(L"Ready", m_pBar->GetPaneText(0));
    EXPECT_EQ(5, ::SendMessageW(m_pBar->m_hWnd, WM_GETTEXTLENGTH, 0, 0));
    // Filled with letters, so a missing terminator would show.
    wchar_t szText[4] = {L'x', L'x', L'x', L'x'};
    // The buffer's four characters include the terminator, which is why three letters arrive; the
    // answer counts the terminator as well.
    EXPECT_EQ(4, ::SendMessageW(m_pBar->m_hWnd, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(szText)));
    EXPECT_STREQ(L"Rea", szText);

    const UINT noMessagePane[] = {59137};
    ASSERT_TRUE(m_pBar->SetIndicators(noMessagePane, 1));
    // SetIndicators replaced the old panes, so no pane has the id 0 any more: setting the text
    // fails with -1 and the length is 0.
    EXPECT_EQ(-1, ::SendMessageW(m_pBar->m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")));
    EXPECT_EQ(0, ::SendMessageW(m_pBar->m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

TEST_F(CXTPStatusBarTest, MissingStringStopsTheIndicators)
{
    // The third id has no string resource. Loading stops there, keeps the two panes before it and
    // never reaches the fourth.
    const UINT ids[] = {0, 59137, 12345, 59139};
    EXPECT_FALSE(m_pBar->SetIndicators(ids, 4));
    EXPECT_EQ(2, m_pBar->GetPaneCount());
    EXPECT_EQ(1, m_pBar->CommandToIndex(59137));
    EXPECT_EQ(-1, m_pBar->CommandToIndex(59139));
    EXPECT_EQ(nullptr, m_pBar->GetPane(5));
    EXPECT_FALSE(m_pBar->SetPaneText(5, L"x"));
    // Starts out non-empty, so the check proves that a bad index clears the rectangle and does not
    // leave it as it was.
    CRect rc(1, 2, 3, 4);
    m_pBar->GetItemRect(9, &rc);
    EXPECT_TRUE(rc.IsRectEmpty());
}

TEST_F(CXTPStatusBarTest, CommandUpdateEnablesChecksAndRenames)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 7));
    CXTPStatusCmdUI state;
    state.m_pOther = m_pBar;
    // Filled in by hand as an update pass would do it. Index and id must belong to the same pane;
    // in kIndicators index 5 is 59138.
    state.m_nIndex = 5;
    state.m_nID = 59138;
    state.Enable(FALSE);
    EXPECT_FALSE(m_pBar->GetPane(5)->IsEnabled());
    state.SetCheck(1);
    // The check mark is kept as the pop-out bit of the pane's style.
    EXPECT_NE(0u, m_pBar->GetPaneStyle(5) & SBPS_POPOUT);
    state.SetCheck(0);
    EXPECT_EQ(0u, m_pBar->GetPaneStyle(5) & SBPS_POPOUT);
    state.Enable(TRUE);
    EXPECT_TRUE(m_pBar->GetPane(5)->IsEnabled());
    state.SetText(L"OVR");
    EXPECT_STREQ(L"OVR", m_pBar->GetPaneText(5));
}

TEST_F(CXTPStatusBarTest, StateIsSavedAndReadBack)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    StatusApp app;
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 7));
    SizeBar(600);
    m_pBar->EnableCustomization();
    m_pBar->GetPane(5)->SetVisible(FALSE);
    m_pBar->SaveState(L"Bars");
    // One entry per pane in bar order, id=1 for shown and id=0 for hidden, with repeated ids
    // written again. The default "-" tells a missing value from an empty one.
    EXPECT_STREQ(L"0=1;0=1;0=1;0=1;59137=1;59138=0;59139=1", app.GetProfileString(L"Bars", L"StatusBarPanes", L"-"));
    // A visible bar leaves no value behind, so the default of 7 comes back.
    EXPECT_EQ(7u, app.GetProfileInt(L"Bars", L"StatusBar", 7));

    // Changed back first, so that loading has something to undo.
    m_pBar->GetPane(5)->SetVisible(TRUE);
    m_pBar->LoadState(L"Bars");
    EXPECT_FALSE(m_pBar->GetPane(5)->IsVisible());
    // The frame is not shown, so IsWindowVisible would answer no even for a visible bar; the style
    // bit decides.
    EXPECT_TRUE(m_pBar->IsWindowVisible() || (m_pBar->GetStyle() & WS_VISIBLE));

    // Malformed values are skipped item by item; the rest still applies.
    struct Case
    {
        const wchar_t* value;
        bool bCapVisible;
        bool bScrlVisible;
    };
    // An unknown id or a flag that is not a number costs just its own entry, so 59139=0 still
    // works after 59137=x. A line break separates entries like a semicolon. The entry for id 0 has
    // no effect on the first pane.
    const Case cases[] = {
        {L"junk", true, true},
        {L"59137", true, true},
        {L"=;;=", true, true},
        {L"99999=0;59137=0", false, true},
        {L"59137=x;59139=0", true, false},
        {L"59137=0\n59139=0", false, false},
        {L"0=0", true, true},
    };
    for (const Case& c : cases) {
        // Loading touches just the panes it finds in the value, so both must be shown again before
        // each case.
        m_pBar->GetPane(4)->SetVisible(TRUE);
        m_pBar->GetPane(6)->SetVisible(TRUE);
        app.WriteProfileString(L"Bars", L"StatusBarPanes", c.value);
        m_pBar->LoadState(L"Bars");
        EXPECT_EQ(c.bCapVisible, bool(m_pBar->GetPane(4)->IsVisible())) << (&c - cases);
        EXPECT_EQ(c.bScrlVisible, bool(m_pBar->GetPane(6)->IsVisible())) << (&c - cases);
        EXPECT_TRUE(m_pBar->GetPane(0)->IsVisible());
    }
    // 5000 repeats of 8 characters make a value of 40000, which rules out a small fixed buffer;
    // repeating an entry does no harm.
    CString strLong;
    for (int i = 0; i < 5000; i++)
        strLong += L"59137=0;";
    app.WriteProfileString(L"Bars", L"StatusBarPanes", strLong);
    m_pBar->LoadState(L"Bars");
    EXPECT_FALSE(m_pBar->GetPane(4)->IsVisible());

    // A hidden bar saves "StatusBar" = 0 and is hidden again at load.
    ::ShowWindow(m_pBar->m_hWnd, SW_HIDE);
    m_pBar->SaveState(L"Bars");
    EXPECT_EQ(0u, app.GetProfileInt(L"Bars", L"StatusBar", 7));
    ::ShowWindow(m_pBar->m_hWnd, SW_SHOWNA);
    m_pBar->LoadState(L"Bars");
    // The style bit is read, as in the check further up, because the hidden frame makes
    // IsWindowVisible useless here.
    EXPECT_EQ(0u, m_pBar->GetStyle() & WS_VISIBLE);
    // Not customizable: the pane list is removed.
    m_pBar->EnableCustomization(FALSE);
    m_pBar->SaveState(L"Bars");
    EXPECT_STREQ(L"-", app.GetProfileString(L"Bars", L"StatusBarPanes", L"-"));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
}

TEST_F(CXTPStatusBarTest, CustomizationPopupListsAndTogglesPanes)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 7));
    SizeBar(600);
    m_pBar->GetPane(5)->SetCaption(L"Num Lock");
    m_pBar->GetPane(5)->SetValue(L"Off");
    // Takes the pane off the list of rows without hiding it in the bar.
    m_pBar->GetPane(6)->SetCustomizationVisible(FALSE);
    m_pBar->GetPane(4)->SetVisible(FALSE);
    CXTPPopupBar* pPopup = m_pBar->CreateCustomizationPopup();
    // One label and two rows: of the seven panes, the four with id 0 and the excluded one get no
    // row.
    ASSERT_EQ(3, pPopup->GetControlCount());
    CXTPControl* pLabel = pPopup->GetControl(0);
    EXPECT_EQ(9186, pLabel->GetID());
    EXPECT_STREQ(L"Customize Status Bar", pLabel->GetCaption());
    struct Case
    {
        int nControl;
        const wchar_t* caption;
        const wchar_t* value;
        int nChecked;
    };
    // The first row falls back to the pane's text, as no caption was set; the second shows the
    // caption, with the pane's value in the shortcut column. A hidden pane has no check mark.
    const Case cases[] = {{1, L"CAP", L"", 0}, {2, L"Num Lock", L"Off", 1}};
    for (const Case& c : cases) {
        CXTPControl* pControl = pPopup->GetControl(c.nControl);
        EXPECT_STREQ(c.caption, pControl->GetCaption()) << c.nControl;
        EXPECT_STREQ(c.value, pControl->GetShortcutText()) << c.nControl;
        EXPECT_EQ(c.nChecked, pControl->GetChecked()) << c.nControl;
    }
    // Executing a row toggles its pane and its check mark.
    pPopup->GetControl(2)->OnExecute();
    EXPECT_FALSE(m_pBar->GetPane(5)->IsVisible());
    EXPECT_EQ(0, pPopup->GetControl(2)->GetChecked());
    pPopup->GetControl(1)->OnExecute();
    EXPECT_TRUE(m_pBar->GetPane(4)->IsVisible());
    // CreateCustomizationPopup hands the popup to its caller, who releases it.
    pPopup->InternalRelease();
}

TEST(CXTPStatusBarStateTest, CommandBarsSaveAndLoadTheStatusBar)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    StatusApp app;
    TestSiteFrame* pFrame = TestSiteFrame::Make();
    ASSERT_NE(nullptr, pFrame);
    // This test does not use the fixture, since it needs a frame that has command bars of its own.
    CXTPStatusBar* pBar = new CXTPStatusBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393));
    ASSERT_TRUE(pBar->SetIndicators(kIndicators, 7));
    pBar->EnableCustomization();
    ::ShowWindow(pBar->m_hWnd, SW_HIDE);
    // The bar is not saved directly here; the frame's command bars must find it and write its
    // values into their section.
    pFrame->GetCommandBars()->SaveBarState(L"Frame");
    EXPECT_EQ(0u, app.GetProfileInt(L"Frame", L"StatusBar", 7));
    EXPECT_STREQ(L"0=1;0=1;0=1;0=1;59137=1;59138=1;59139=1", app.GetProfileString(L"Frame", L"StatusBarPanes", L"-"));

    ::ShowWindow(pBar->m_hWnd, SW_SHOWNA);
    // Replaces what was saved, so a hidden sixth pane proves that loading read the registry.
    app.WriteProfileString(L"Frame", L"StatusBarPanes", L"59139=0");
    pFrame->GetCommandBars()->LoadBarState(L"Frame");
    EXPECT_EQ(0u, pBar->GetStyle() & WS_VISIBLE);
    // Masked, because lack of room could set another flag at the same time.
    EXPECT_EQ(DWORD(CXTPStatusBarPane::hideHidden), pBar->GetPane(6)->m_dwHideFlags & CXTPStatusBarPane::hideHidden);
    // The bar is deleted while its parent still exists.
    delete pBar;
    pFrame->DestroyWindow();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
}

TEST_F(CXTPStatusBarTest, HotButtonPaneAndDoubleClick)
{
    Plain(100, SBPS_STRETCH, 10);
    CXTPStatusBarPane* pButton = Plain(200, 0, 40);
    CXTPStatusBarPane* pPlain = Plain(300, 0, 40);
    pButton->SetButton();
    SizeBar(400);
    CPoint ptButton = pButton->m_rcPane.CenterPoint();
    CPoint ptPlain = pPlain->m_rcPane.CenterPoint();
    struct Case
    {
        CPoint pt;
        BOOL bEnabled;
        CXTPStatusBarPane* pHot;
    };
    // Just an enabled button pane becomes hot. The order matters: the plain pane in the second
    // case must also clear the hot pane left by the first.
    const Case cases[] = {{ptButton, TRUE, pButton}, {ptPlain, TRUE, nullptr}, {ptButton, FALSE, nullptr}};
    for (const Case& c : cases) {
        pButton->SetEnabled(c.bEnabled);
        ::SendMessageW(m_pBar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(c.pt.x, c.pt.y));
        EXPECT_EQ(c.pHot, m_pBar->m_pHotPane) << (&c - cases);
    }
    pButton->SetEnabled(TRUE);
    ::SendMessageW(m_pBar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(ptButton.x, ptButton.y));
    ::SendMessageW(m_pBar->m_hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(nullptr, m_pBar->m_pHotPane);

    // A double click tells the owner which pane; an answer of 1 stops there.
    ::SendMessageW(m_pBar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(ptButton.x, ptButton.y));
    ::SendMessageW(m_pBar->m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptButton.x, ptButton.y));
    // The report carries the pane's index in the bar, 1, and not its id of 200.
    EXPECT_EQ(1, m_pFrame->m_nDblClkItem);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    // Answer 0: the pane acts as a button (released inside: its command).
    m_pFrame->m_lDblClkAnswer = 0;
    ::PostMessageW(m_pBar->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ptButton.x, ptButton.y));
    ::SendMessageW(m_pBar->m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptButton.x, ptButton.y));
    // The release was queued before the double click, as the pane waits for it inside that
    // message.
    ASSERT_EQ(1u, m_pFrame->m_commands.size());
    EXPECT_EQ(200u, m_pFrame->m_commands[0]);
    ::SendMessageW(m_pBar->m_hWnd, WM_MOUSELEAVE, 0, 0);
    ::SendMessageW(m_pBar->m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptPlain.x, ptPlain.y));
    // The plain pane has index 2 but never becomes hot, and the report follows the hot pane: none
    // gives -1.
    EXPECT_EQ(-1, m_pFrame->m_nDblClkItem);
}

TEST(CXTPStatusBarUpdateTest, PanesFollowTheFrameUpdateHandlers)
{
    TestSiteFrame* pFrame = TestSiteFrame::Make();
    ASSERT_NE(nullptr, pFrame);
    CXTPStatusBar* pBar = new CXTPStatusBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393));
    pBar->AddIndicator(ID_TEST_SAVE);
    pBar->AddIndicator(4242); // nobody updates it
    struct Case
    {
        BOOL bEnabled;
        int nChecked;
    };
    // Enabled and checked are given opposite values and then both reversed, so neither can pass by
    // staying as it was or by following the other.
    for (Case c : {Case{FALSE, 1}, Case{TRUE, 0}}) {
        pFrame->m_bSaveEnabled = c.bEnabled;
        pFrame->m_nSaveChecked = c.nChecked;
        pBar->OnUpdateCmdUI(pFrame, FALSE);
        EXPECT_EQ(c.bEnabled, pBar->GetPane(0)->IsEnabled());
        EXPECT_EQ(c.nChecked != 0, (pBar->GetPaneStyle(0) & SBPS_POPOUT) != 0);
        // A pane without an update handler keeps its state and is not disabled.
        EXPECT_TRUE(pBar->GetPane(1)->IsEnabled());
    }
    delete pBar;
    pFrame->DestroyWindow();
}

TEST_F(CXTPStatusBarTest, SettingsExchangeKeepsVisibilityAndPanes)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 7));
    SizeBar(600);
    m_pBar->EnableCustomization();
    m_pBar->GetPane(5)->SetVisible(FALSE);
    ::ShowWindow(m_pBar->m_hWnd, SW_HIDE);
    // The same method writes and reads; the direction comes from the archive that the exchange
    // object wraps.
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        m_pBar->DoPropExchange(&px);
    });
    // Both the pane and the bar are changed after saving, so the checks below can hold only if
    // loading changes them back.
    m_pBar->GetPane(5)->SetVisible(TRUE);
    ::ShowWindow(m_pBar->m_hWnd, SW_SHOWNA);
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        m_pBar->DoPropExchange(&px);
    });
    EXPECT_EQ(0u, m_pBar->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_pBar->GetPane(5)->IsVisible());
    EXPECT_TRUE(m_pBar->GetPane(4)->IsVisible());

    // Loading a visible bar shows a hidden one again.
    ::ShowWindow(m_pBar->m_hWnd, SW_SHOWNA);
    // The reverse direction: the saved bytes must state that the bar is visible, for a load to
    // show it again.
    bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        m_pBar->DoPropExchange(&px);
    });
    ::ShowWindow(m_pBar->m_hWnd, SW_HIDE);
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        m_pBar->DoPropExchange(&px);
    });
    EXPECT_NE(0u, m_pBar->GetStyle() & WS_VISIBLE);
}

TEST_F(CXTPStatusBarTest, PaneTooltips)
{
    CXTPStatusBarPane* pTipped = Plain(100, 0, 40);
    CXTPStatusBarPane* pBare = Plain(200, 0, 40);
    pTipped->SetTooltip(L"Caps lock state");
    SizeBar(400);
    TOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V1_SIZE;
    // The answer is the pane's id, not its index, which is 0 here.
    EXPECT_EQ(100, m_pBar->OnToolHitTest(pTipped->m_rcPane.CenterPoint(), &ti));
    ASSERT_NE(nullptr, ti.lpszText);
    EXPECT_STREQ(L"Caps lock state", ti.lpszText);
    EXPECT_EQ(pTipped->m_rcPane, CRect(ti.rect));
    // The text is a copy made for the caller, who must free it with the C runtime's free.
    std::free(ti.lpszText);
    // A pane without a tooltip counts as no hit, and the tool information may be null.
    EXPECT_EQ(-1, m_pBar->OnToolHitTest(pBare->m_rcPane.CenterPoint(), nullptr));
    // A point far below the 22-pixel bar, where no pane can be.
    EXPECT_EQ(-1, m_pBar->OnToolHitTest(CPoint(399, 500), nullptr));
}

TEST_F(CXTPStatusBarTest, PrintedPictureShowsFramesTextAndGripper)
{
    DAVRegisterCommandBarsClasses();
    UseTheme(new TestTheme);
    ASSERT_NE(nullptr, m_pBar->GetStatusBarPaintManager());
    CXTPStatusBarPane* pPane = Plain(100, 0, 60);
    SizeBar(400, 22);
    // The client area is the whole window for the frame's bar style.
    CRect rcClient;
    ::GetClientRect(m_pBar->m_hWnd, &rcClient);
    EXPECT_EQ(CRect(0, 0, 400, 22), rcClient);

    struct Case
    {
        bool bMarkup;
    };
    for (Case c : {Case{false}, Case{true}}) {
        // Markup captions fall back to plain text while nothing parses.
        if (c.bMarkup)
            m_pBar->m_pMarkupContext = DAVMarkupCreateContext(m_pBar->m_hWnd, FALSE);
        pPane->SetText(c.bMarkup ? L"<TextBlock>WWW</TextBlock>" : L"WWW");
        // Replaces the caption just set, so both passes draw the same letters and can share the
        // checks below.
        pPane->SetText(L"WWW");
        pPane->SetTextColor(RGB(255, 0, 0));
        ClientPicture pic(m_pBar->m_hWnd);
        CRect rc = pPane->m_rcPane;
        // 60 wide plus 2 for the frame, and from the top border of 2 down to the bar's height of
        // 22.
        ASSERT_EQ(CRect(0, 2, 62, 22), rc);
        EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), pic.At(rc.left, rc.top)) << c.bMarkup;
        EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), pic.At(rc.right - 1, rc.bottom - 1)) << c.bMarkup;
        EXPECT_GT(pic.Count(rc, RGB(255, 0, 0)), 10) << c.bMarkup;
        // Background beside the pane, the gripper's first dark line in the corner.
        EXPECT_EQ(::GetSysColor(COLOR_3DFACE), pic.At(200, 10));
        // The same place as (38, 19) in a picture 40 pixels wide: one in from the right edge, in
        // the bottom row.
        EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), pic.At(pic.Width() - 2, pic.Height() - 1));
        // No pixel may be left unpainted. This relies on the red text, as Count would take black
        // for the marker.
        EXPECT_EQ(0, pic.Count(CRect(0, 0, pic.Width(), pic.Height()), ClientPicture::kMarker));
    }
    // The window paints the same picture on screen.
    ::SetWindowPos(m_pFrame->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SizeBar(400, 22);
    ::RedrawWindow(m_pBar->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ClientPicture printed(m_pBar->m_hWnd);
    // Needs the frame raised above other windows, which was done without activating it.
    ClientPicture painted(m_pBar->m_hWnd, true);
    int nDifferent = 0;
    for (int y = 0; y < printed.Height(); y++)
        for (int x = 0; x < printed.Width(); x++)
            nDifferent += printed.At(x, y) != painted.At(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDifferent);
    EXPECT_GT(painted.Count(pPane->m_rcPane, RGB(255, 0, 0)), 10);

    // Mouse messages still reach the panes with a markup context.
    pPane->SetButton();
    CPoint pt = pPane->m_rcPane.CenterPoint();
    ::SendMessageW(m_pBar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pPane, m_pBar->m_pHotPane);
}

TEST_F(CXTPStatusBarTest, NothingIsPaintedWithoutTheThemesStyleImages)
{
    // With a style loaded the theme would have images to draw from, and the premise of the test
    // would be gone.
    if (DAVGetResourceImages()->IsValid())
        GTEST_SKIP() << "a style is loaded";
    DAVRegisterCommandBarsClasses();
    UseTheme(new StyleImageTheme);
    Plain(100, 0, 60)->SetText(L"WWW");
    SizeBar(400, 22);
    ClientPicture pic(m_pBar->m_hWnd);
    // Even the background is left alone, so the whole picture keeps the marker colour.
    EXPECT_EQ(pic.Width() * pic.Height(), pic.Count(CRect(0, 0, pic.Width(), pic.Height()), ClientPicture::kMarker));
}

TEST_F(CXTPStatusBarTest, ThemeMarginsAndMinimumHeight)
{
    DAVRegisterCommandBarsClasses();
    TestTheme* pTheme = new TestTheme;
    UseTheme(pTheme);
    EXPECT_EQ(20, pTheme->m_nStatusBarMinHeight);
    EXPECT_TRUE(pTheme->m_rcStatusBarBorder.IsRectNull());
    m_pBar->m_nMinHeight = 0;
    pTheme->m_nStatusBarMinHeight = 0;
    // Both minimums are 0 at this point, so this is the height that the content alone asks for.
    int cyPlain = m_pBar->CalcFixedLayout(TRUE, TRUE).cy;
    struct Case
    {
        CRect rcMargins;
        int nMinHeight;
        int cyExpected;
    };
    // Just the top and bottom margins add height: 3 + 6 = 9. The minimum of 60 applies to the
    // total with margins, so the last case gives 60 and not 69.
    const Case cases[] = {
        {CRect(0, 0, 0, 0), 0, cyPlain},
        {CRect(4, 3, 5, 6), 0, cyPlain + 9},
        {CRect(4, 3, 5, 6), 60, 60},
    };
    for (const Case& c : cases) {
        pTheme->m_rcStatusBarBorder = c.rcMargins;
        pTheme->m_nStatusBarMinHeight = c.nMinHeight;
        EXPECT_EQ(c.cyExpected, m_pBar->CalcFixedLayout(TRUE, TRUE).cy) << (&c - cases);
    }
    // The margins leave the client area and the panes' room.
    pTheme->m_rcStatusBarBorder.SetRect(4, 3, 5, 6);
    ::SetWindowPos(m_pBar->m_hWnd, nullptr, 0, 0, 300, 40,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_FRAMECHANGED);
    CRect rcClient;
    ::GetClientRect(m_pBar->m_hWnd, &rcClient);
    // 3 of the top margin and the bar's 2-pixel top border: 2 stay inside.
    EXPECT_EQ(CSize(300 - 9, 40 - 3 - 6), rcClient.Size());
    CRect rcInside(0, 0, 300, 40);
    m_pBar->CalcInsideRect(rcInside, TRUE);
    int cxGripper = 2 * ::GetSystemMetrics(SM_CXBORDER) + ::GetSystemMetrics(SM_CXVSCROLL);
    // The panes' room begins at 3 + 2 = 5, below margin and top border, and ends at 40 - 6 = 34;
    // on the right the gripper comes off in addition to the margin.
    EXPECT_EQ(CRect(4, 5, 300 - 5 - cxGripper, 34), rcInside);
}

TEST_F(CXTPStatusBarTest, BorderStylesShrinkTheClientArea)
{
    struct Case
    {
        DWORD dwBorders;
        CRect rcExpected;
    };
    // Edge lines of one pixel; the top border of 2 stays inside.
    const Case cases[] = {
        {0, CRect(0, 0, 200, 30)},
        {CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT, CRect(0, 0, 198, 30)},
        {CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM, CRect(0, 0, 200, 28)},
    };
    for (const Case& c : cases) {
        // The old border bits are cleared first, so the cases do not add up.
        m_pBar->SetBarStyle((m_pBar->GetBarStyle() & ~CBRS_BORDER_ANY) | c.dwBorders);
        ::SetWindowPos(m_pBar->m_hWnd, nullptr, 0, 0, 200, 30,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_FRAMECHANGED);
        // A client rectangle begins at (0, 0) whichever side a border is on, so just its size can
        // show the borders: 200 - 2 = 198 and 30 - 2 = 28.
        CRect rcClient;
        ::GetClientRect(m_pBar->m_hWnd, &rcClient);
        EXPECT_EQ(c.rcExpected, rcClient) << (&c - cases);
    }
}

TEST_F(CXTPStatusBarTest, BottomEdgeSizingGoesToTheFrame)
{
    ::SendMessageW(m_pBar->m_hWnd, WM_SYSCOMMAND, SC_SIZE | 6, 0);
    // The frame gets the command unchanged, with the edge still in its low bits. StatusFrame
    // records it and returns, so no sizing loop starts that would wait for the mouse.
    EXPECT_EQ(SC_SIZE | 6, m_pFrame->m_nSizeCommand);
    // Other edges are the bar's own business.
    m_pFrame->m_nSizeCommand = 0;
    ::SendMessageW(m_pBar->m_hWnd, WM_SYSCOMMAND, SC_SIZE | 2, 0);
    EXPECT_EQ(0, m_pFrame->m_nSizeCommand);
}

TEST_F(CXTPStatusBarTest, RibbonThemeRecomputesTheFrameOnShowAndHide)
{
    DAVRegisterCommandBarsClasses();
    TestTheme* pTheme = new TestTheme;
    UseTheme(pTheme);
    // Showing and hiding a child of a hidden frame moves nothing.
    ::ShowWindow(m_pFrame->m_hWnd, SW_SHOWNOACTIVATE);
    SizeBar(400);
    struct Case
    {
        int nThemeId;
        bool bFrameChanged;
    };
    // The two theme ids differ in one thing here: with 6, showing or hiding the bar makes the
    // frame recalculate its own border area, with 2 it does not.
    for (Case c : {Case{2, false}, Case{6, true}}) {
        pTheme->m_nThemeId = c.nThemeId;
        // Hiding comes first because the bar starts out visible; showing a bar that is already
        // visible would change nothing.
        for (int nShow : {SW_HIDE, SW_SHOWNA}) {
            // Reset before each step, so the hide cannot lend its count to the show.
            m_pFrame->m_nFrameChanges = 0;
            ::ShowWindow(m_pBar->m_hWnd, nShow);
            EXPECT_EQ(c.bFrameChanged, m_pFrame->m_nFrameChanges > 0) << c.nThemeId << " " << nShow;
        }
    }
    // No frame hook draws the bar yet: the bottom edge is client area.
    CRect rc;
    ::GetWindowRect(m_pBar->m_hWnd, &rc);
    // The theme id is still 6 from the last case, so this checks the bar's bottom row under the
    // theme that recalculates the frame.
    EXPECT_EQ(HTCLIENT, ::SendMessageW(m_pBar->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(rc.left + 50, rc.bottom - 1)));
}
