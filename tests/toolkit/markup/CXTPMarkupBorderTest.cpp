/*
 * Tests layout, drawing, hit testing and content errors of the border, and then the page and the
 * window container. Each test builds its tree from markup text through the fixture, which keeps
 * the root and the error text, and then measures, arranges or renders it. Drawing is checked in
 * two ways: by the list of rectangle operations a recording device was asked for, and by the
 * pixels they leave. The container is tested with real windows, whose place and visibility are
 * read back from the system.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "MarkupElementFixture.h"
#include "toolkit/markup/CXTPMarkupBorder.h"
#include "toolkit/markup/CXTPMarkupDeviceContext.h"
#include "toolkit/markup/CXTPMarkupPage.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupWindowContainer.h"

namespace {

// The largest int, passed as the available size when a side has no limit.
constexpr int kUnbounded = 0x7FFFFFFF;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// One rectangle operation asked of the device.
struct RectCall
{
    std::wstring name;
    RECT rc;
    // Empty for the plain operations, otherwise the eight radii as they were passed.
    std::vector<double> radii;
};

// A GDI device that writes down the rectangle operations and draws them.
class RectRecordingDevice : public CXTPMarkupDeviceContext
{
public:
    // Holds the caller's list by reference, so the list must outlive the device.
    RectRecordingDevice(HDC hDC, std::vector<RectCall>& calls) : CXTPMarkupDeviceContext(hDC, hDC), m_calls(calls) {}

    void FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush) override
    {
        // A frame is drawn with fills of its sides: those are not asked for.
        if (!m_bInFrame)
            m_calls.push_back({L"Fill", rc, {}});
        CXTPMarkupDeviceContext::FillRectangle(rc, pBrush);
    }
    void DrawRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness) override
    {
        m_calls.push_back({L"Frame", rc, {}});
        // The base class draws a frame through the virtual fill methods, which land in this class
        // again. The flag keeps them out of the list, so just the calls made by the element are
        // recorded; without it one frame would also show up as several fills.
        m_bInFrame = TRUE;
        CXTPMarkupDeviceContext::DrawRectangle(rc, pBrush, pThickness);
        m_bInFrame = FALSE;
    }
    // Copies the radii, since the pointer is good only for the duration of the call.
    void FillRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const MARKUP_CORNER_RADII* pRadii) override
    {
        if (!m_bInFrame)
            m_calls.push_back({L"RoundFill", rc, std::vector<double>(pRadii->dRadii, pRadii->dRadii + 8)});
        CXTPMarkupDeviceContext::FillRoundedRectangle(rc, pBrush, pRadii);
    }
    void DrawRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness,
                              const MARKUP_CORNER_RADII* pRadii) override
    {
        m_calls.push_back({L"RoundFrame", rc, std::vector<double>(pRadii->dRadii, pRadii->dRadii + 8)});
        // Same guard as for the plain frame: fills made while the base class draws are not
        // recorded.
        m_bInFrame = TRUE;
        CXTPMarkupDeviceContext::DrawRoundedRectangle(rc, pBrush, pThickness, pRadii);
        m_bInFrame = FALSE;
    }

private:
    std::vector<RectCall>& m_calls;
    BOOL m_bInFrame = FALSE;
};

class CXTPMarkupBorderTest : public MarkupElementFixture
{
protected:
    // Renders the root over the DIB through the recording device.
    std::vector<RectCall> RenderRecorded(TestDib& dib)
    {
        const RECT rc = {0, 0, dib.width, dib.height};
        ::FillRect(dib.dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // Declared before the drawing context, so the list is still there when the context is
        // destroyed.
        std::vector<RectCall> calls;
        CXTPMarkupDrawingContext dc(m_pContext, new RectRecordingDevice(dib.dc, calls));
        // The order matters: arranging uses the sizes found by measuring, and rendering uses the
        // rectangles set by arranging.
        m_pRoot->Measure(&dc, SIZE{dib.width, dib.height});
        m_pRoot->Arrange(rc);
        m_pRoot->Render(&dc);
        return calls;
    }
};

// Turns the calls into one line of text, so a mismatch prints in full. Radii are written in tenths
// as whole numbers, so 4 gives 40 and a half would still show, as 35 for 3.5.
std::wstring Describe(const std::vector<RectCall>& calls)
{
    std::wstring text;
    for (const RectCall& c : calls) {
        text += c.name + L"(" + std::to_wstring(c.rc.left) + L"," + std::to_wstring(c.rc.top) + L"," +
                std::to_wstring(c.rc.right) + L"," + std::to_wstring(c.rc.bottom) + L")";
        for (double r : c.radii)
            text += L" " + std::to_wstring(static_cast<int>(r * 10));
        text += L";";
    }
    return text;
}

} // namespace

TEST_F(CXTPMarkupBorderTest, ChildSitsInsideThicknessAndPadding)
{
    ASSERT_NE(nullptr, Build(L"<Border BorderThickness='1' Padding='2'><Border Width='10' Height='10'/></Border>"))
        << m_strError;
    auto* pBorder = static_cast<CXTPMarkupBorder*>(m_pRoot);
    // Thickness 1 and padding 2 take 3 on each side, so 10 becomes 16 and the child starts at 3.
    EXPECT_EQ(16, Measure(SIZE{kUnbounded, kUnbounded}).cx);
    EXPECT_EQ(16, pBorder->GetDesiredSize().cy);
    Layout(CRect(0, 0, 16, 16));
    EXPECT_EQ(CRect(3, 3, 13, 13), pBorder->GetChild()->GetFinalRect());

    // Less room than thickness and padding: an empty rectangle, never a
    // negative one.
    ASSERT_NE(nullptr, Build(L"<Border BorderThickness='1' Padding='2'><Border/></Border>"));
    pBorder = static_cast<CXTPMarkupBorder*>(m_pRoot);
    // Both sides need 6 in each direction, while there is only 4 by 5. Plain subtraction would
    // give -2 and -1.
    Layout(CRect(0, 0, 4, 5));
    const CRect rcChild = pBorder->GetChild()->GetFinalRect();
    EXPECT_EQ(0, rcChild.Width());
    EXPECT_EQ(0, rcChild.Height());
    EXPECT_EQ(SIZE({0, 0}), pBorder->GetChild()->GetDesiredSize());

    // Without a child: the frame and the padding.
    ASSERT_NE(nullptr, Build(L"<Border BorderThickness='1,2,3,4' Padding='5'/>"));
    const SIZE sz = Measure(SIZE{100, 100});
    // Left 1 and right 3 plus twice the padding of 5 make 14; top 2 and bottom 4 plus the same
    // make 16.
    EXPECT_EQ(14, sz.cx);
    EXPECT_EQ(16, sz.cy);
}

TEST_F(CXTPMarkupBorderTest, FrameAndBackgroundOperations)
{
    struct Case
    {
        const wchar_t* markup;
        const wchar_t* calls;
    };
    // Each case lists the operations in drawing order, the frame before the background. The
    // background fills what the frame leaves, so thickness 2 gives 2 to 18. With radius 4 its own
    // radius is 4 - 2/2 = 3, written 30. A left thickness of 6 gives 4 - 6/2 = 1, written 10, at
    // every corner although the other sides are 1 thick.
    const Case cases[] = {
        {L"<Border BorderThickness='0' BorderBrush='Blue'/>", L""},
        {L"<Border/>", L""},
        {L"<Border Background='Red'/>", L"Fill(0,0,20,20);"},
        {L"<Border BorderThickness='1' BorderBrush='Blue'/>", L"Frame(0,0,20,20);"},
        {L"<Border BorderThickness='2' BorderBrush='Blue' Background='Red'/>", L"Frame(0,0,20,20);Fill(2,2,18,18);"},
        // The fill's radius is the frame's less half the left thickness.
        {L"<Border BorderThickness='2' BorderBrush='Blue' Background='Red' CornerRadius='4'/>",
         L"RoundFrame(0,0,20,20) 40 40 40 40 40 40 40 40;RoundFill(2,2,18,18) 30 30 30 30 30 30 30 30;"},
        {L"<Border BorderThickness='6,1,1,1' BorderBrush='Blue' Background='Red' CornerRadius='4'/>",
         L"RoundFrame(0,0,20,20) 40 40 40 40 40 40 40 40;RoundFill(6,1,19,19) 10 10 10 10 10 10 10 10;"},
        // Radii pair up in the order left, top, right, bottom.
        {L"<Border Background='Red' CornerRadius='1,2,3,4'/>", L"RoundFill(0,0,20,20) 10 10 20 20 30 30 40 40;"},
        // A frame wider than the border leaves no background.
        {L"<Border BorderThickness='10,0,10,0' BorderBrush='Blue' Background='Red'/>", L"Frame(0,0,20,20);"},
    };
    // The size gives the rectangle 0,0,20,20 seen in the cases. One bitmap serves them all, as it
    // is painted white before each rendering.
    TestDib dib(20, 20);
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.markup)) << m_strError;
        EXPECT_EQ(std::wstring(c.calls), Describe(RenderRecorded(dib))) << c.markup;
    }
}

TEST_F(CXTPMarkupBorderTest, RoundedBackgroundPixels)
{
    TestDib dib(20, 20);
    ASSERT_NE(nullptr, Build(L"<Border Background='Red' CornerRadius='8'/>"));
    Render(dib);
    EXPECT_EQ(kWhite, dib.At(0, 0));   // cut off by the corner
    EXPECT_EQ(kRed, dib.At(10, 10));   // inside
    // The corners of radius 8 leave the columns 8 to 12 straight, so the fill reaches the top edge
    // here.
    EXPECT_EQ(kRed, dib.At(10, 1));    // the straight edge
    ASSERT_NE(nullptr, Build(L"<Border BorderThickness='3' BorderBrush='Blue' Background='Red'/>"));
    Render(dib);
    // With a thickness of 3 the frame covers 0 to 2 and 17 to 19, and the background 3 to 16. The
    // points are taken on both sides of these limits.
    EXPECT_EQ(kBlue, dib.At(1, 1));
    EXPECT_EQ(kBlue, dib.At(1, 10));
    EXPECT_EQ(kRed, dib.At(4, 10));
    EXPECT_EQ(kRed, dib.At(15, 15));
    EXPECT_EQ(kBlue, dib.At(18, 15));
}

// Without a background the border is not hit anywhere, not even on a visible frame: the point 1,1
// lies within the frame of 4.
TEST_F(CXTPMarkupBorderTest, OnlyABackgroundTakesTheMouse)
{
    struct Case
    {
        const wchar_t* markup;
        BOOL bHit;
    };
    const Case cases[] = {
        {L"<Border Background='Red'/>", TRUE},
        {L"<Border BorderThickness='4' BorderBrush='Blue'/>", FALSE},
        {L"<Border/>", FALSE},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.markup));
        Layout(CRect(0, 0, 20, 20));
        for (POINT pt : {POINT{1, 1}, POINT{10, 10}})
            EXPECT_EQ(c.bHit ? m_pRoot : nullptr, m_pRoot->InputHitTest(pt)) << c.markup;
        // Beyond the right edge at 20, so even a border with a background is missed.
        EXPECT_EQ(nullptr, m_pRoot->InputHitTest(POINT{25, 5})) << c.markup;
    }
}

TEST_F(CXTPMarkupBorderTest, SingleContentErrors)
{
    struct Case
    {
        const wchar_t* markup;
        const wchar_t* message;
    };
    // A null message asks for some error without fixing its text. The others are compared word for
    // word, with the class names the element types report.
    const Case cases[] = {
        {L"<Border><Border/><Page/></Border>",
         L"'CXTPMarkupBorder' already has a child and cannot add 'CXTPMarkupPage'. 'CXTPMarkupBorder' can accept only "
         L"one child."},
        {L"<Page><Border/><Border/></Page>",
         L"'CXTPMarkupPage' already has a child and cannot add 'CXTPMarkupBorder'. 'CXTPMarkupPage' can accept only one "
         L"child."},
        {L"<Border><SolidColorBrush/></Border>",
         L"'CXTPMarkupSolidColorBrush' object cannot be added to 'CXTPMarkupBorder'. Object cannot be converted to "
         L"type 'CXTPMarkupUIElement'"},
        {L"<Page>Text</Page>",
         L"'CXTPMarkupString' object cannot be added to 'CXTPMarkupPage'. Object cannot be converted to type "
         L"'CXTPMarkupUIElement'"},
        {L"<Border BorderThickness='1,x'/>", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, Build(c.markup)) << c.markup;
        if (c.message != nullptr)
            EXPECT_EQ(std::wstring(c.message), m_strError) << c.markup;
        else
            EXPECT_FALSE(m_strError.empty()) << c.markup;
        // Parsing directly, without the fixture's Build, must fail for the same text too.
        EXPECT_EQ(nullptr, DAVMarkupParseText(m_pContext, c.markup)) << c.markup;
    }
}

TEST_F(CXTPMarkupBorderTest, PagePassesItsSpaceToTheContent)
{
    ASSERT_NE(nullptr, Build(L"<Page/>"));
    EXPECT_EQ(SIZE({0, 0}), Measure(SIZE{50, 50}));

    auto* pPage = BuildAs<CXTPMarkupPage>(L"<Page><Border Background='Red' Width='10' Height='5'/></Page>");
    ASSERT_NE(nullptr, pPage) << m_strError;
    EXPECT_EQ(SIZE({10, 5}), Measure(SIZE{50, 50}));
    Layout(CRect(0, 0, 40, 30));
    // The child is given the whole page, not the 10 by 5 it asked for. Within that it is drawn
    // centred, around 20,15, which is why that point hits and 2,2 does not.
    EXPECT_EQ(CRect(0, 0, 40, 30), pPage->GetChild()->GetFinalRect());
    // The page itself is never hit, its content is.
    EXPECT_EQ(pPage->GetChild(), m_pRoot->InputHitTest(POINT{20, 15}));
    EXPECT_EQ(nullptr, m_pRoot->InputHitTest(POINT{2, 2}));
    EXPECT_EQ(pPage, pPage->GetChild()->GetLogicalParent());

    // Content replaced through automation.
    CXTPMarkupUIElement* pOld = pPage->GetChild();
    // The page gives up its reference when the child is replaced. Without this extra one the
    // object could be gone before its parent is checked.
    pOld->AddRef();
    pPage->SetChild(nullptr);
    EXPECT_EQ(nullptr, pOld->GetLogicalParent());
    pOld->Release();
    EXPECT_EQ(0, pPage->GetVisualChildrenCount());
}

namespace {

// Default handling is enough: the host just has to be a real parent window.
LRESULT CALLBACK PlainHostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

TEST_F(CXTPMarkupBorderTest, WindowContainerPlacesAndHidesItsWindow)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PlainHostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PantelloMarkupContainerHost";
    ::RegisterClassW(&wc);
    // Created without WS_VISIBLE and never shown, so the test puts nothing on the screen.
    HWND hHost = ::CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP, 0, 0, 200, 200, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 30, 20, hHost, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hChild);

    auto* pPage = BuildAs<CXTPMarkupPage>(L"<Page><WindowContainer Margin='5,7,0,0' HorizontalAlignment='Left' "
                                          L"VerticalAlignment='Top'/></Page>");
    ASSERT_NE(nullptr, pPage) << m_strError;
    auto* pContainer = static_cast<CXTPMarkupWindowContainer*>(pPage->GetChild());
    // Without a window the container adds nothing of its own to the margin of 5 and 7.
    EXPECT_EQ(SIZE({5, 7}), Measure(SIZE{100, 100})); // the margin only
    pContainer->SetChild(hChild);
    // The window's size and the margin, whatever the room.
    EXPECT_EQ(SIZE({35, 27}), Measure(SIZE{100, 100}));
    // The window of 30 by 20 plus the margin makes 35 by 27, and unlimited room must not stretch
    // it.
    EXPECT_EQ(SIZE({35, 27}), Measure(SIZE{kUnbounded, kUnbounded}));

    TestDib dib(100, 100);
    Render(dib);
    // IsWindowVisible also needs the parents to be visible, and the host is hidden. The child's
    // own style bit decides; it was not set at creation, so rendering must have set it.
    EXPECT_TRUE(::IsWindowVisible(hChild) || (::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) != 0);
    RECT rc = {};
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hHost, reinterpret_cast<POINT*>(&rc), 2);
    // Compared in the host's client coordinates, as the screen rectangle was mapped to them.
    EXPECT_EQ(CRect(5, 7, 35, 27), CRect(rc));

    // Scrolled out of the clip: hidden.
    CXTPMarkupDrawingContext dc(m_pContext, new CXTPMarkupDeviceContext(dib.dc, dib.dc));
    // Moves the content up by 200, right out of a bitmap that is 100 high. The layout stays as it
    // was, so rendering alone must hide the window.
    dc.OffsetViewport(POINT{0, -200});
    m_pRoot->Render(&dc);
    EXPECT_EQ(0, ::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE);

    // Back in view at another place: shown there.
    dc.OffsetViewport(POINT{0, 200});
    pPage->SetMargin(new CXTPMarkupThickness(10, 0, 0, 0));
    // The new margin takes effect through a fresh layout; the window itself is moved by the
    // rendering after it.
    Layout(CRect(0, 0, 100, 100));
    m_pRoot->Render(&dc);
    EXPECT_NE(0, ::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE);
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hHost, reinterpret_cast<POINT*>(&rc), 2);
    // The page's margin of 10 and the container's of 5 add up to 15, while the top stays at 7.
    EXPECT_EQ(CRect(15, 7, 45, 27), CRect(rc));

    // Gives up the element tree while the window still exists. Destroying the host afterwards
    // takes the child window with it.
    ReleaseRoot();
    // The window is not the container's: it outlives it.
    EXPECT_TRUE(::IsWindow(hChild));
    ::DestroyWindow(hHost);
}
