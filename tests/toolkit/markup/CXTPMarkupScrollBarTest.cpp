#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "ClassicThemes.h"
#include "MarkupElementFixture.h"
#include "ThemeDrawLog.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupScrollBar.h"
#include "toolkit/markup/CXTPMarkupScrollViewer.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

using ScrollCall = std::pair<int, int>;

// A scroll viewer that logs the codes its bars send, with the repeat delay
// the bar had then, and can post the button release after a number of them.
class RecordingScrollViewer : public CXTPMarkupScrollViewer
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override { return s_pMarkupType; }

    void Scroll(int nOrientation, int nCommand, int nPos) override
    {
        m_scrolls.emplace_back(nCommand, nPos);
        const CXTPMarkupScrollBar* pBar = GetScrollBar(nOrientation);
        m_delays.push_back(pBar != nullptr ? static_cast<int>(pBar->GetRepeatDelay()) : -1);
        if (m_nReleaseAfter != 0 && static_cast<int>(m_scrolls.size()) == m_nReleaseAfter)
            ::PostMessageW(m_hWndRelease, WM_LBUTTONUP, 0, m_lParamRelease);
        CXTPMarkupScrollViewer::Scroll(nOrientation, nCommand, nPos);
    }

    std::vector<ScrollCall> m_scrolls;
    std::vector<int> m_delays;
    int m_nReleaseAfter = 0;
    HWND m_hWndRelease = nullptr;
    LPARAM m_lParamRelease = 0;
};

CXTPMarkupType* const RecordingScrollViewer::s_pMarkupType = new CXTPMarkupType(
    L"RecordingScrollViewer", L"RecordingScrollViewer", &MarkupCreateObject<RecordingScrollViewer>,
    [] { return CXTPMarkupScrollViewer::s_pMarkupType; }, nullptr);

constexpr POINT kHost = {300, 200};

std::vector<std::pair<int, int>> PartsAndStates(const ThemeDrawLog& log)
{
    std::vector<std::pair<int, int>> parts;
    for (const ThemeDrawLog::Call& call : log.calls)
        parts.emplace_back(call.nPart, call.nState);
    return parts;
}

HWND s_hWndGuard = nullptr;

void CALLBACK ReleaseFromGuard(HWND, UINT, UINT_PTR, DWORD)
{
    ::PostMessageW(s_hWndGuard, WM_LBUTTONUP, 0, MAKELPARAM(91, 5));
}

// A 100 x 100 viewer over content 1000 pixels tall in a visible host window.
// With the standard metrics (17-pixel bars and arrows) its vertical bar lies
// at x 83..100 of the host, the track at y 17..83 and the thumb is 16 long.
class MarkupScrollBarTest : public MarkupElementFixture
{
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PantelloMarkupScrollBarHost";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                                   kHost.x, kHost.y, 200, 200, nullptr, nullptr, wc.hInstance, nullptr);
        m_pContext = DAVMarkupCreateContext(m_hWnd, FALSE);
        ::GetKeyboardState(m_savedKeys);
        CXTPMarkupScrollBar::SetDoubleClickTime(1000);
    }
    void TearDown() override
    {
        CXTPMarkupScrollBar::SetDoubleClickTime(0);
        ::SetKeyboardState(m_savedKeys);
        MarkupElementFixture::TearDown();
        ::DestroyWindow(m_hWnd);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    }

    void Load()
    {
        m_pViewer = BuildAs<RecordingScrollViewer>(
            L"<RecordingScrollViewer><Border Width='50' Height='1000'/></RecordingScrollViewer>");
        ASSERT_NE(nullptr, m_pViewer) << m_strError;
        Layout(CRect(0, 0, 100, 100));
        m_pBar = m_pViewer->GetScrollBar(CXTPMarkupScrollViewer::orientationVertical);
        ASSERT_NE(nullptr, m_pBar);
    }
    // The thread's view of the keys, as the loop reads it.
    void HoldKeys(BOOL bShift)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = 0x80;
        keys[VK_SHIFT] = bShift ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    void Post(UINT message, POINT pt) { ::PostMessageW(m_hWnd, message, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    void PostRepeat() { ::PostMessageW(m_hWnd, WM_TIMER, CXTPMarkupScrollBar::kRepeatTimer, 0); }
    // Moves onto pt and presses there: the bar's loop runs until the release.
    void Press(POINT pt)
    {
        LRESULT lResult = 0;
        m_pContext->OnWndMsg(m_pRoot, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y), &lResult);
        m_pContext->OnWndMsg(m_pRoot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y), &lResult);
    }
    int Offset() const { return m_pViewer->GetScrollOffset(CXTPMarkupScrollViewer::orientationVertical); }

    HWND m_hWnd = nullptr;
    BYTE m_savedKeys[256] = {};
    RecordingScrollViewer* m_pViewer = nullptr;
    CXTPMarkupScrollBar* m_pBar = nullptr;
};

struct GeometryCase
{
    int nMax, nPage, nPos;
    BOOL bEnabled;
    int nThumb, nThumbTop, nTrack;
    std::vector<std::pair<POINT, int>> hits;
};

TEST_F(MarkupScrollBarTest, GeometryHitsAndDisabledBar)
{
    ASSERT_EQ(17, ::GetSystemMetrics(SM_CYVSCROLL));
    ASSERT_EQ(17, ::GetSystemMetrics(SM_CXVSCROLL));
    ASSERT_EQ(17, ::GetSystemMetrics(SM_CYVTHUMB));
    ASSERT_EQ(17, ::GetSystemMetrics(SM_CXHSCROLL));
    ASSERT_EQ(17, ::GetSystemMetrics(SM_CYHSCROLL));
    const GeometryCase cases[] = {
        // 66 * 100 / 1000 = 7: the thumb is 16 at least.
        {999, 100, 0, TRUE, 16, 17, 50, {{{8, 5}, 60}, {{8, 90}, 61}, {{8, 20}, 64}, {{8, 50}, 63}, {{20, 50}, 0}}},
        {999, 100, 900, TRUE, 16, 67, 50, {{{8, 40}, 62}, {{8, 70}, 64}, {{8, 83}, 61}}},
        {199, 100, 50, TRUE, 33, 34, 33, {{{8, 20}, 62}, {{8, 66}, 64}, {{8, 70}, 63}}},
        // The page covers the range: disabled, nothing is hit.
        {99, 100, 0, FALSE, 66, 17, 0, {{{8, 5}, 0}, {{8, 50}, 0}}},
    };
    // Each case along both axes: a horizontal bar exchanges x and y.
    for (const GeometryCase& c : cases) {
        for (int nOrientation :
             {CXTPMarkupScrollBar::orientationVertical, CXTPMarkupScrollBar::orientationHorizontal}) {
            SCOPED_TRACE(c.nMax * 1000 + c.nPos);
            SCOPED_TRACE(nOrientation);
            const bool bVertical = nOrientation == CXTPMarkupScrollBar::orientationVertical;
            CXTPMarkupAutoPtr bar(m_pContext->CreateMarkupObject(CXTPMarkupScrollBar::s_pMarkupType));
            auto* pBar = static_cast<CXTPMarkupScrollBar*>(static_cast<CXTPMarkupObject*>(bar));
            pBar->SetOrientation(nOrientation);
            pBar->SetScrollInfo(
                SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, c.nMax, static_cast<UINT>(c.nPage), c.nPos, 0});
            pBar->Arrange(bVertical ? CRect(0, 0, 17, 100) : CRect(0, 0, 100, 17));
            const SIZE szBar = bVertical ? SIZE{17, 0} : SIZE{0, 17};
            EXPECT_EQ(szBar, pBar->GetDesiredSize());
            const CXTPMarkupScrollBar::GEOMETRY& g = pBar->GetGeometry();
            EXPECT_EQ(c.bEnabled, pBar->IsEnabled());
            EXPECT_EQ(17, g.pxUpArrow);
            EXPECT_EQ(83, g.pxDownArrow);
            EXPECT_EQ(c.nThumb, g.cpxThumb);
            EXPECT_EQ(c.nThumbTop, g.pxThumbTop);
            EXPECT_EQ(c.nThumbTop + c.nThumb, g.pxThumbBottom);
            EXPECT_EQ(c.nTrack, g.cpx);
            for (const auto& hit : c.hits) {
                const POINT pt = bVertical ? hit.first : POINT{hit.first.y, hit.first.x};
                EXPECT_EQ(hit.second, pBar->HitTest(pt)) << hit.first.y;
            }
        }
    }

    // Drawn disabled: disabled arrows and a track without a thumb.
    ThemeDrawLog log;
    ASSERT_NE(nullptr, Build(L"<ScrollViewer><Border Width='50' Height='40'/></ScrollViewer>"));
    TestDib dib(100, 100);
    Render(dib);
    const std::vector<std::pair<int, int>> expected = {{1, 4}, {1, 8}, {6, 4}};
    EXPECT_EQ(expected, PartsAndStates(log));
    // Enabled and hot on the thumb: normal arrows, hot thumb and gripper.
    Load();
    LRESULT lResult = 0;
    m_pContext->OnWndMsg(m_pRoot, WM_MOUSEMOVE, 0, MAKELPARAM(91, 20), &lResult);
    EXPECT_EQ(CXTPMarkupScrollBar::hitThumb, m_pBar->GetGeometry().ht);
    log.calls.clear();
    Render(dib);
    const std::vector<std::pair<int, int>> hot = {{1, 1}, {1, 5}, {3, 2}, {9, 2}, {7, 1}};
    EXPECT_EQ(hot, PartsAndStates(log));

    // Classic: frame-control arrows, a patterned track and a raised thumb
    // of the button face, none when disabled.
    ClassicThemes classic;
    log.calls.clear();
    Render(dib);
    EXPECT_TRUE(log.calls.empty());
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(clrFace, dib.At(90, 25));
    EXPECT_EQ(clrFace, dib.At(91, 25));
    EXPECT_NE(dib.At(90, 60), dib.At(91, 60));
    int nGlyph = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 83; x < 100; ++x)
            nGlyph += dib.At(x, y) == ::GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
    EXPECT_GT(nGlyph, 0);
    ASSERT_NE(nullptr, Build(L"<ScrollViewer><Border Width='50' Height='40'/></ScrollViewer>"));
    Render(dib);
    EXPECT_NE(dib.At(90, 25), dib.At(91, 25));
}

struct RepeatCase
{
    const char* name;
    POINT ptCursor; // host coordinates
    POINT ptPress;
    std::vector<std::pair<UINT, POINT>> posted; // WM_TIMER is the repeat timer
    std::vector<ScrollCall> expected;
    std::vector<int> delays;
    int nOffset;
};

TEST_F(MarkupScrollBarTest, ArrowAndPageRepeatFromPostedMessages)
{
    const RepeatCase cases[] = {
        // Held on the down arrow: once at once, then at each tick.
        {"arrow",
         {91, 95},
         {91, 95},
         {{WM_TIMER, {}}, {WM_TIMER, {}}, {WM_LBUTTONUP, {91, 95}}},
         {{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}},
         {800, 100, 100, 100},
         48},
        // Below the thumb: the tick finds the pointer beside the bar and
        // waits; moving back onto the track pages again.
        {"page",
         {50, 60},
         {91, 60},
         {{WM_TIMER, {}}, {WM_MOUSEMOVE, {91, 60}}, {WM_LBUTTONUP, {91, 60}}},
         {{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}},
         {800, 100, 100},
         200},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        ::SetCursorPos(kHost.x + c.ptCursor.x, kHost.y + c.ptCursor.y);
        for (const auto& message : c.posted) {
            if (message.first == WM_TIMER)
                PostRepeat();
            else
                Post(message.first, message.second);
        }
        Press(c.ptPress);
        EXPECT_EQ(c.expected, m_pViewer->m_scrolls);
        EXPECT_EQ(c.delays, m_pViewer->m_delays);
        EXPECT_EQ(c.nOffset, Offset());
        EXPECT_EQ(nullptr, m_pBar->GetTrackInfo());
        EXPECT_EQ(nullptr, m_pContext->GetMouseCapture());
        EXPECT_NE(m_hWnd, ::GetCapture());
    }
}

TEST_F(MarkupScrollBarTest, HeldArrowRepeatsOnTheTimerOfAShortDoubleClickTime)
{
    CXTPMarkupScrollBar::SetDoubleClickTime(50);
    Load();
    ::SetCursorPos(kHost.x + 91, kHost.y + 5);
    m_pViewer->Scroll(CXTPMarkupScrollViewer::orientationVertical, SB_BOTTOM, 0);
    m_pViewer->m_scrolls.clear();
    m_pViewer->m_delays.clear();
    // Released from the fourth line: by the timer at 40 ms, then every 5 ms.
    m_pViewer->m_nReleaseAfter = 4;
    m_pViewer->m_hWndRelease = m_hWnd;
    m_pViewer->m_lParamRelease = MAKELPARAM(91, 5);
    // A bound in case no tick comes: the release after 5 s.
    s_hWndGuard = m_hWnd;
    const UINT_PTR nGuard = ::SetTimer(nullptr, 0, 5000, &ReleaseFromGuard);
    Press(POINT{91, 5});
    ::KillTimer(nullptr, nGuard);
    const std::vector<ScrollCall> expected = {
        {SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, m_pViewer->m_scrolls);
    const std::vector<int> delays = {40, 5, 5, 5, 5};
    EXPECT_EQ(delays, m_pViewer->m_delays);
    EXPECT_EQ(900 - 4 * 16, Offset());
}

struct DragCase
{
    const char* name;
    BOOL bShift;
    POINT ptPress;
    std::vector<POINT> moves;
    std::vector<ScrollCall> expected;
    int nThumbTop;
};

TEST_F(MarkupScrollBarTest, ThumbDragsSnapBackAndStopAtTheEnd)
{
    const DragCase cases[] = {
        // Grabbed 4 pixels into the thumb; far off the bar it snaps back; past
        // the end it stops at the largest position, sent once.
        {"drag",
         FALSE,
         {91, 20},
         {{91, 50}, {284, 50}, {91, 120}, {91, 125}},
         {{SB_THUMBTRACK, 0},
          {SB_THUMBTRACK, 540},
          {SB_THUMBTRACK, 0},
          {SB_THUMBTRACK, 900},
          {SB_THUMBPOSITION, 900},
          {SB_ENDSCROLL, 0}},
         67},
        // Shift on the track: the thumb's middle jumps to the pointer.
        {"shift",
         TRUE,
         {91, 60},
         {},
         {{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, 630}, {SB_THUMBPOSITION, 630}, {SB_ENDSCROLL, 0}},
         52},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        HoldKeys(c.bShift);
        for (POINT pt : c.moves)
            Post(WM_MOUSEMOVE, pt);
        Post(WM_LBUTTONUP, c.moves.empty() ? c.ptPress : c.moves.back());
        Press(c.ptPress);
        EXPECT_EQ(c.expected, m_pViewer->m_scrolls);
        EXPECT_EQ(c.expected[c.expected.size() - 2].second, Offset());
        EXPECT_EQ(c.nThumbTop, m_pBar->GetGeometry().pxThumbTop);
        EXPECT_EQ(nullptr, m_pBar->GetTrackInfo());
        EXPECT_EQ(nullptr, m_pContext->GetMouseCapture());
    }
    // A thumb that fills the track (a bar 40 long) cannot be dragged.
    Load();
    HoldKeys(FALSE);
    Layout(CRect(0, 0, 100, 40));
    ASSERT_TRUE(m_pBar->IsEnabled());
    ASSERT_EQ(CXTPMarkupScrollBar::hitThumb, m_pBar->HitTest(POINT{8, 20}));
    m_pBar->Track(m_hWnd, POINT{8, 20}, FALSE);
    EXPECT_TRUE(m_pViewer->m_scrolls.empty());
    EXPECT_EQ(nullptr, m_pContext->GetMouseCapture());
}

} // namespace
