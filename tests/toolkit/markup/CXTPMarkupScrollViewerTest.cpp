/*
 * Checks how a scroll viewer places its bars and content and how its offset moves, using viewers
 * built from markup text and mostly laid out in 100 x 100. The fixture builds and lays out; the
 * tests then drive the viewer by wheel arguments, scroll codes, a new size or automation, and read
 * back offsets and final rectangles. An offset runs from 0 to the content's length less the
 * viewport's, and the content is arranged at the negative of it. The expected numbers rest on
 * 17-pixel bars, which leave 83 pixels beside a bar.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MarkupElementFixture.h"
#include "MarkupRecordingDispatch.h"
#include "toolkit/markup/CXTPMarkupMouseWheelEventArgs.h"
#include "toolkit/markup/CXTPMarkupScrollBar.h"
#include "toolkit/markup/CXTPMarkupScrollBarGripper.h"
#include "toolkit/markup/CXTPMarkupScrollViewer.h"

namespace {

class MarkupScrollViewerTest : public MarkupElementFixture
{
protected:
    void SetUp() override
    {
        MarkupElementFixture::SetUp();
        m_nBar = ::GetSystemMetrics(SM_CXVSCROLL);
        m_nHorizontalBar = ::GetSystemMetrics(SM_CYHSCROLL);
    }

    // A viewer laid out in 100 x 100.
    CXTPMarkupScrollViewer* Load(const std::wstring& text)
    {
        // A failed build gives null and skips the layout; callers assert on the result and print
        // m_strError for the reason.
        auto* pViewer = BuildAs<CXTPMarkupScrollViewer>(text);
        if (pViewer != nullptr)
            Layout(CRect(0, 0, 100, 100));
        return pViewer;
    }
    // Content 1000 high in a viewport of 100 leaves 900 to scroll down; its width of 50 leaves
    // nothing to scroll across.
    CXTPMarkupScrollViewer* LoadTall()
    {
        return Load(L"<ScrollViewer><Border Width='50' Height='1000'/></ScrollViewer>");
    }

    int m_nBar = 0;
    int m_nHorizontalBar = 0;
};

// An 83-pixel viewport takes two boxes in a row, since a third would need 90; the five make three
// rows, 90 high, which still fit into 100.
const wchar_t* const kFiveBoxes =
    L"<WrapPanel><Border Width='30' Height='30'/><Border Width='30' Height='30'/>"
    L"<Border Width='30' Height='30'/><Border Width='30' Height='30'/>"
    L"<Border Width='30' Height='30'/></WrapPanel>";

TEST_F(MarkupScrollViewerTest, BarsFollowTheVisibilitiesAndEachOthersWidth)
{
    // The 83s below are 100 - 17. With other system metrics they would not hold, so the test stops
    // here.
    ASSERT_EQ(17, m_nBar);
    ASSERT_EQ(17, m_nHorizontalBar);
    struct Case
    {
        std::wstring markup;
        bool bVertical, bHorizontal;
        // The content is given at least the viewport, and its own length on an axis where that is
        // larger.
        CRect rcContent;
    };
    const std::wstring autoBoth =
        L"<ScrollViewer VerticalScrollBarVisibility='Auto' HorizontalScrollBarVisibility='Auto'>";
    // With both bars on Auto, a height of 200 brings the vertical bar, which leaves 83 across. A
    // width of 80 still fits there; 90 does not and brings the second bar, though it would have
    // fitted into 100.
    const Case cases[] = {
        // Default: a vertical bar always, content wrapped to the 83-pixel viewport, unbounded in height.
        {L"<ScrollViewer>" + std::wstring(kFiveBoxes) + L"</ScrollViewer>", true, false, CRect(0, 0, 83, 100)},
        // Only taller: one bar; the horizontal test allows for its width.
        {autoBoth + L"<Border Width='80' Height='200'/></ScrollViewer>", true, false, CRect(0, 0, 83, 200)},
        {autoBoth + L"<Border Width='90' Height='200'/></ScrollViewer>", true, true, CRect(0, 0, 90, 200)},
        {autoBoth + L"<Border Width='50' Height='50'/></ScrollViewer>", false, false, CRect(0, 0, 100, 100)},
        {L"<ScrollViewer VerticalScrollBarVisibility='Disabled' HorizontalScrollBarVisibility='Visible'>"
         L"<Border Width='300' Height='50'/></ScrollViewer>",
         false, true, CRect(0, 0, 300, 83)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        CXTPMarkupScrollViewer* pViewer = Load(c.markup);
        ASSERT_NE(nullptr, pViewer) << m_strError;
        CXTPMarkupScrollBar* pVertical = pViewer->GetScrollBar(CXTPMarkupScrollViewer::orientationVertical);
        CXTPMarkupScrollBar* pHorizontal = pViewer->GetScrollBar(CXTPMarkupScrollViewer::orientationHorizontal);
        EXPECT_EQ(c.bVertical, pVertical != nullptr);
        EXPECT_EQ(c.bHorizontal, pHorizontal != nullptr);
        // The gripper exists just when both bars do, as only then is a corner left over.
        EXPECT_EQ(c.bVertical && c.bHorizontal, pViewer->GetGripper() != nullptr);
        EXPECT_EQ(c.rcContent, pViewer->GetContent()->GetFinalRect());
        // Each bar shortens the other: with both shown they end at 83, and the square from 83 to
        // 100 goes to the gripper.
        const int vh = pHorizontal != nullptr ? 83 : 100, vw = pVertical != nullptr ? 83 : 100;
        if (pVertical != nullptr) {
            EXPECT_EQ(CRect(83, 0, 100, vh), pVertical->GetFinalRect());
            EXPECT_EQ(pViewer, pVertical->GetLogicalParent());
            EXPECT_EQ(CXTPMarkupScrollBar::orientationVertical, pVertical->GetOrientation());
        }
        if (pHorizontal != nullptr) {
            EXPECT_EQ(CRect(0, 83, vw, 100), pHorizontal->GetFinalRect());
            EXPECT_EQ(CXTPMarkupScrollBar::orientationHorizontal, pHorizontal->GetOrientation());
        }
        // Content first, then the bars and the gripper.
        EXPECT_EQ(1 + (pVertical != nullptr) + (pHorizontal != nullptr) + (pViewer->GetGripper() != nullptr),
                  pViewer->GetVisualChildrenCount());
        EXPECT_EQ(pViewer->GetContent(), pViewer->GetVisualChild(0));
    }

    // The content that fits leaves the default bar disabled; the gripper is
    // the button face.
    CXTPMarkupScrollViewer* pViewer = Load(L"<ScrollViewer><Border Width='50' Height='40'/></ScrollViewer>");
    ASSERT_NE(nullptr, pViewer);
    EXPECT_FALSE(pViewer->GetScrollBar(CXTPMarkupScrollViewer::orientationVertical)->IsEnabled());
    // Content of 300 x 300 overflows both ways, so both bars show and (92, 92) lies in the corner
    // between them, while (40, 40) lies on the content.
    ASSERT_NE(nullptr, Build(autoBoth + L"<Border Width='300' Height='300' Background='Red'/></ScrollViewer>"));
    TestDib dib(100, 100);
    Render(dib);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), dib.At(92, 92));
    EXPECT_EQ(RGB(255, 0, 0), dib.At(40, 40));
}

TEST_F(MarkupScrollViewerTest, WheelLinesPagesAndEnds)
{
    CXTPMarkupScrollViewer* pViewer = LoadTall();
    ASSERT_NE(nullptr, pViewer) << m_strError;
    // Range 0..999, page 100: the largest offset is 900.
    EXPECT_EQ(900, pViewer->GetScrollLimit(CXTPMarkupScrollViewer::orientationVertical));
    EXPECT_EQ(0, pViewer->GetScrollLimit(CXTPMarkupScrollViewer::orientationHorizontal));
    // Scroll codes start at 0, so -1 cannot be mistaken for one.
    enum { wheel = -1 };
    struct Step
    {
        int nCommand; // a scroll code, or wheel
        int nValue; // the wheel delta or the thumb position
        int nOffset;
    };
    // The steps run on one viewer, each from the offset the step before left, so their order
    // matters. The wheel moves 48, three lines of 16, by the sign of the delta: -120 and -1 both
    // add 48, and 240 takes off no more than 48. A page is the viewport's 100, and results are
    // held within 0 and 900.
    const Step steps[] = {
        {wheel, -120, 48},         {wheel, -1, 96},        {wheel, 240, 48},
        {wheel, 120, 0},           {wheel, 120, 0},        {SB_LINEDOWN, 0, 16},
        {SB_LINEUP, 0, 0},         {SB_LINEUP, 0, 0},      {SB_PAGEDOWN, 0, 100},
        {SB_PAGEDOWN, 0, 200},     {SB_PAGEUP, 0, 100},    {SB_BOTTOM, 0, 900},
        {SB_LINEDOWN, 0, 900},     {SB_PAGEDOWN, 0, 900},  {SB_TOP, 0, 0},
        {SB_THUMBTRACK, 333, 333}, {SB_ENDSCROLL, 0, 333}, {SB_THUMBPOSITION, 5000, 900},
    };
    for (const Step& s : steps) {
        if (s.nCommand == wheel) {
            CXTPMarkupMouseWheelEventArgs args(pViewer, s.nValue);
            pViewer->OnMouseWheel(&args);
            EXPECT_TRUE(args.IsHandled());
        } else {
            pViewer->Scroll(CXTPMarkupScrollViewer::orientationVertical, s.nCommand, s.nValue);
        }
        // s refers into the array, so the difference of the addresses is the index of the step.
        const int nStep = static_cast<int>(&s - steps);
        EXPECT_EQ(s.nOffset, pViewer->GetScrollOffset(CXTPMarkupScrollViewer::orientationVertical)) << nStep;
        // The content moves at once, and the bar shows the offset.
        EXPECT_EQ(-s.nOffset, pViewer->GetContent()->GetFinalRect().top) << nStep;
        EXPECT_EQ(s.nOffset, pViewer->GetScrollBar(CXTPMarkupScrollViewer::orientationVertical)->GetScrollInfo().nPos)
            << nStep;
    }
}

TEST_F(MarkupScrollViewerTest, BottomStaysAtTheBottomWhenTheViewerGrows)
{
    CXTPMarkupScrollViewer* pViewer = LoadTall();
    ASSERT_NE(nullptr, pViewer) << m_strError;
    pViewer->Scroll(CXTPMarkupScrollViewer::orientationVertical, SB_BOTTOM, 0);
    ASSERT_EQ(900, pViewer->GetScrollOffset(CXTPMarkupScrollViewer::orientationVertical));
    // The limit drops to 1000 - 300 = 700 and takes the offset with it. The content then runs from
    // -700 to 300, so its end stays on the viewport's lower edge.
    Layout(CRect(0, 0, 100, 300));
    EXPECT_EQ(700, pViewer->GetScrollOffset(CXTPMarkupScrollViewer::orientationVertical));
    EXPECT_EQ(CRect(0, -700, 83, 300), pViewer->GetContent()->GetFinalRect());
    // Taller than the content: back to the top.
    Layout(CRect(0, 0, 100, 2000));
    EXPECT_EQ(0, pViewer->GetScrollOffset(CXTPMarkupScrollViewer::orientationVertical));
}

TEST_F(MarkupScrollViewerTest, OffsetsThroughAutomation)
{
    struct Case
    {
        bool bLaidOut;
        LPCWSTR lpszName;
        int nPut, nStored;
    };
    // After a layout a put is held within 0 and 900, or at 0 across, where the content fits.
    // Before it there is no range to clamp to, so 5000 is stored as given.
    const Case cases[] = {
        {true, L"VerticalOffset", 5000, 900},   {true, L"VerticalOffset", -5, 0},   {true, L"VerticalOffset", 250, 250},
        {false, L"VerticalOffset", 5000, 5000}, {true, L"HorizontalOffset", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPut);
        // A new viewer for each case, so that no offset carries over from the last one.
        auto* pViewer =
            BuildAs<CXTPMarkupScrollViewer>(L"<ScrollViewer><Border Width='50' Height='1000'/></ScrollViewer>");
        ASSERT_NE(nullptr, pViewer);
        if (c.bLaidOut)
            Layout(CRect(0, 0, 100, 100));
        IDispatch* pDispatch = pViewer->GetIDispatch(FALSE);
        VARIANT value;
        ::VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = c.nPut;
        DISPID id = 0;
        ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, c.lpszName, DISPATCH_PROPERTYPUT, &value, 1, nullptr, &id));
        // The first letter tells the two names apart: VerticalOffset has the dispatch id 700,
        // HorizontalOffset 701.
        EXPECT_EQ(c.lpszName[0] == L'V' ? 700 : 701, id);
        VARIANT result;
        ::VariantInit(&result);
        ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, c.lpszName, DISPATCH_PROPERTYGET, nullptr, 0, &result));
        EXPECT_EQ(VT_I4, result.vt);
        EXPECT_EQ(c.nStored, result.lVal);
        if (!c.bLaidOut) {
            // Clamped when the layout comes.
            Layout(CRect(0, 0, 100, 100));
            EXPECT_EQ(900, pViewer->GetScrollOffset(CXTPMarkupScrollViewer::orientationVertical));
        }
    }
}

} // namespace
