/*
 * Paints a real frame window through a markup frame theme into a memory bitmap and compares single
 * pixels with flat colours that tell which border part covered them. The fixture shows the frame,
 * switches its hook on and keeps the window and client rectangles in the coordinates of that
 * bitmap. The theme subclass loads its parts from a zip built in memory and logs the requests it
 * gets, so the tests check the order of drawing as well as its result. Two tests change the theme
 * id of the shared paint manager before they construct a theme, and put it back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/AfxIds.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/foundation/ZipTestSupport.h"
#include "tests/toolkit/themes/FrameTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/themes/CXTPFramePaintManager.h"
#include "toolkit/themes/CXTPMarkupThemePart.h"
#include "toolkit/themes/CXTPRibbonMarkupFrameTheme.h"

namespace {

const COLORREF kCaption = RGB(20, 40, 60);
// No part and no caption paints this colour, so a pixel that still has it was never drawn on.
const COLORREF kUntouched = RGB(1, 2, 3);

// One flat colour per border kind, in kind order.
const COLORREF kBorderColours[] = {RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0),
                                   RGB(255, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};
// Entry i must name the colour of entry i in kBorderColours. Lime stands for RGB(0, 255, 0),
// because the markup name Green is a darker colour.
const char* const kBorderMarkup[] = {"<Border Background='Red'/>",     "<Border Background='Blue'/>",
                                     "<Border Background='Lime'/>",    "<Border Background='Magenta'/>",
                                     "<Border Background='Yellow'/>",  "<Border Background='Cyan'/>"};

// A markup frame theme whose border parts are flat colours from a zipped
// style, and which notes what it was asked to draw.
class TestMarkupFrame : public CXTPRibbonMarkupFrameTheme
{
public:
    explicit TestMarkupFrame(CXTPPaintManager* pOwner) : CXTPRibbonMarkupFrameTheme(pOwner)
    {
        // The caption colours are set after the refresh, so the refresh cannot replace them.
        RefreshMetrics();
        m_clrFrameCaption[0].SetCustomValue(kCaption);
        m_clrFrameCaption[1].SetCustomValue(kCaption);
        std::vector<ZipTest::ItemSpec> items;
        for (int i = 0; i < 6; i++)
            items.push_back({"Border" + std::to_string(i) + ".xaml", kBorderMarkup[i]});
        // ZipOpen gets a pointer into this vector, so it has to live until ZipClose. The parts are
        // drawn after both are gone, which means that LoadPart must finish reading here.
        const std::vector<BYTE> bytes = ZipTest::BuildZip(items);
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
        HZIP hZip = ZipOpen(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr);
        for (int i = 0; i < 6; i++)
            m_parts[i].LoadPart(hZip, (L"Border" + std::to_wstring(i) + L".xaml").c_str(), m_pContext);
        ZipClose(hZip);
    }
    ~TestMarkupFrame() override { DAVMarkupReleaseContext(&m_pContext); }

    HRGN CreateFrameRegion(CXTPCommandBarsFrameHook* /*pHook*/, CSize /*sz*/) override { return nullptr; }
    // Notes the button without painting it, so the flat caption colour stays visible where buttons
    // would be.
    void DrawCaptionButton(CDC* /*pDC*/, CRect /*rc*/, int nId, BOOL /*bHot*/, BOOL /*bPressed*/,
                           BOOL /*bActive*/) override
    {
        m_arrButtons.push_back(nId);
    }
    // Logs the kind before it looks for the part, so a request counts even when the part failed to
    // load and null is returned.
    CXTPMarkupThemePart* GetBorderPart(int nKind, BOOL bActive) override
    {
        m_arrKinds.push_back(nKind);
        m_arrActive.push_back(bActive);
        return m_parts[nKind].GetElement() != nullptr ? &m_parts[nKind] : nullptr;
    }

    std::vector<int> m_arrButtons;
    std::vector<int> m_arrKinds;
    std::vector<BOOL> m_arrActive;

private:
    // Created once in the constructor, used to load all six parts and released in the destructor.
    CXTPMarkupContext* m_pContext = nullptr;
    CXTPMarkupThemePart m_parts[6];
};

class CXTPRibbonMarkupFrameThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // these pointers unchecked.
        ASSERT_NE(nullptr, m_frame.Get());
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame.Bars()->SetFrameHook(TRUE);
        m_pHook = m_frame.Bars()->GetFrameHook();
        ASSERT_NE(nullptr, m_pHook);
        // Messages still queued from showing and hooking the frame could change its size, so they
        // are handled before the rectangles are read.
        PumpPending();
        // The default frame painter only serves to reach the paint manager that each test passes
        // to its own theme.
        auto* pDefault = static_cast<CXTPFramePaintManager*>(m_pHook->GetFramePaintManager());
        ASSERT_NE(nullptr, pDefault);
        m_pOwner = pDefault->GetPaintManager();
        ASSERT_NE(nullptr, m_pOwner);

        // Both rectangles are brought to screen coordinates and then shifted by the window's
        // corner. With the window at (100, 80) and the client area at (104, 110), the client area
        // ends up at (4, 30) and the window at (0, 0).
        HWND hWnd = m_frame->GetSafeHwnd();
        ::GetWindowRect(hWnd, &m_rcWindow);
        ::GetClientRect(hWnd, &m_rcClient);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&m_rcClient), 2);
        // The client rectangle has to move first, since the next line sets the window's corner to
        // zero.
        m_rcClient.OffsetRect(-m_rcWindow.left, -m_rcWindow.top);
        m_rcWindow.OffsetRect(-m_rcWindow.left, -m_rcWindow.top);
    }

    // The frame as the theme paints it over a picture of the untouched colour.
    void DrawFrameInto(TestMarkupFrame& frame, TestDib& dib) const
    {
        CDC dc;
        dc.Attach(dib.dc);
        dc.FillSolidRect(m_rcWindow, kUntouched);
        frame.DrawFrame(&dc, m_pHook);
        // Gives the DC back to the dib before the wrapper goes out of scope.
        dc.Detach();
    }

    FrameScope m_frame;
    CXTPCommandBarsFrameHook* m_pHook = nullptr;
    CXTPPaintManager* m_pOwner = nullptr;
    CRect m_rcWindow;
    CRect m_rcClient;
};

} // namespace

TEST_F(CXTPRibbonMarkupFrameThemeTest, CaptionBandAndBorderPartsOfAFrame)
{
    TestMarkupFrame frame(m_pOwner);
    const CRect rcBorder = frame.CalcFrameBorder(m_pHook);
    // The call grows the rectangle outwards by the border, so a left edge moved from 100 to 92
    // means a border of 8.
    CRect rcAdjusted(100, 100, 200, 200);
    ::AdjustWindowRectEx(&rcAdjusted, m_pHook->GetFrameStyle(), FALSE, m_pHook->GetFrameExStyle());
    const int nBorder = 100 - rcAdjusted.left;
    ASSERT_GT(nBorder, 0);
    EXPECT_EQ(CRect(nBorder, nBorder, nBorder, nBorder), rcBorder);
    const CRect rcBand = frame.GetCaptionBandRect(m_pHook);
    EXPECT_EQ(CRect(nBorder, nBorder, m_rcWindow.right - nBorder, m_rcClient.top), rcBand);

    TestDib dib(m_rcWindow.Width(), m_rcWindow.Height());
    DrawFrameInto(frame, dib);

    // Each part in its rectangle, in this order, all for the hook's activation.
    EXPECT_EQ((std::vector<int>{0, 2, 1, 4, 3, 5}), frame.m_arrKinds);
    for (BOOL bActive : frame.m_arrActive)
        EXPECT_EQ(m_pHook->IsFrameActive(), bActive);
    // The parts beside the caption start at the top of the client area and are one system caption
    // height tall. With C.top at 31 and h at 23 they cover rows 31 to 53, and the plain side parts
    // start at row 54.
    const int h = ::GetSystemMetrics(SM_CYCAPTION);
    const CRect& W = m_rcWindow;
    const CRect& C = m_rcClient;
    struct Case
    {
        CPoint pt;
        COLORREF clr;
    };
    const Case cases[] = {
        {CPoint(W.Width() / 2, 0), kBorderColours[0]}, // top, outside the caption band
        {CPoint(0, C.top + 1), kBorderColours[2]}, // left beside the caption
        {CPoint(C.left - 1, C.top + h - 1), kBorderColours[2]},
        {CPoint(0, C.top + h), kBorderColours[1]}, // left
        {CPoint(C.left - 1, C.bottom - 1), kBorderColours[1]},
        {CPoint(W.right - 1, C.top + 1), kBorderColours[4]}, // right beside the caption
        {CPoint(C.right, C.top + h), kBorderColours[3]}, // right
        {CPoint(W.Width() / 2, W.bottom - 1), kBorderColours[5]}, // bottom
        {CPoint(0, W.bottom - 1), kBorderColours[5]},
        {CPoint(W.Width() / 2, C.top + C.Height() / 2), kUntouched}, // client area
        {CPoint(rcBand.right - 1 - 3 * frame.GetCaptionButtonSizeDefault().cx, rcBand.top + 1), kCaption},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clr, dib.At(c.pt.x, c.pt.y)) << c.pt.x << "," << c.pt.y;

    // Every visible caption button was drawn.
    std::vector<int> arrVisible;
    for (int i = 0; i < m_pHook->GetCaptionButtonCount(); i++) {
        if (m_pHook->GetCaptionButton(i)->IsVisible())
            arrVisible.push_back(m_pHook->GetCaptionButton(i)->GetID());
    }
    // Two empty lists would compare equal, so at least one button must be visible for the next
    // check to mean anything.
    EXPECT_FALSE(arrVisible.empty());
    EXPECT_EQ(arrVisible, frame.m_arrButtons);
}

// Among these ids only 0 and 1 paint without a loaded style. The others must not even ask for a
// border part.
TEST_F(CXTPRibbonMarkupFrameThemeTest, FlatThemesWithoutTheirStyleDrawNothing)
{
    struct Case
    {
        int nThemeId;
        bool bDraws;
    };
    const Case cases[] = {{0, true}, {1, true}, {5, false}, {6, false}, {12, false},
                          {13, false}, {15, false}, {16, false}, {17, false}};
    const int nThemeId = m_pOwner->m_nThemeId;
    for (const Case& c : cases) {
        m_pOwner->m_nThemeId = c.nThemeId;
        TestMarkupFrame frame(m_pOwner);
        TestDib dib(m_rcWindow.Width(), m_rcWindow.Height());
        DrawFrameInto(frame, dib);
        int nTouched = 0;
        // Looking at every third pixel is enough to hit a painted area at least three pixels wide
        // and high.
        for (int y = 0; y < m_rcWindow.Height(); y += 3) {
            for (int x = 0; x < m_rcWindow.Width(); x += 3)
                nTouched += dib.At(x, y) != kUntouched ? 1 : 0;
        }
        EXPECT_EQ(c.bDraws, nTouched > 0) << c.nThemeId;
        EXPECT_EQ(c.bDraws, !frame.m_arrKinds.empty()) << c.nThemeId;
    }
    m_pOwner->m_nThemeId = nThemeId;
}

// The metrics from the style hold for all five ids, while only 12 and 17 go on to draw with it.
TEST_F(CXTPRibbonMarkupFrameThemeTest, StyleValuesAndAStyleMadeForAFlatTheme)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    TestStyleModule style;
    ASSERT_TRUE(style.Load(L"FRAMESTYLE.INI"));
    const int nThemeId = m_pOwner->m_nThemeId;
    struct Case
    {
        int nThemeId;
        bool bDraws;
    };
    const Case cases[] = {{12, true}, {17, true}, {13, false}, {16, false}, {5, false}};
    for (const Case& c : cases) {
        m_pOwner->m_nThemeId = c.nThemeId;
        TestMarkupFrame frame(m_pOwner);
        EXPECT_EQ(CRect(2, 0, 3, 0), frame.m_rcIconMargin);
        EXPECT_EQ(CRect(1, 2, 3, 4), frame.GetCaptionButtonMargin());
        EXPECT_EQ(CSize(30, 22), frame.GetCaptionButtonSizeDefault());
        EXPECT_EQ(27, frame.GetCaptionHeight());
        EXPECT_EQ(1, frame.m_bCaptionCentered);
        TestDib dib(m_rcWindow.Width(), m_rcWindow.Height());
        DrawFrameInto(frame, dib);
        EXPECT_EQ(c.bDraws, !frame.m_arrKinds.empty()) << c.nThemeId;
        EXPECT_EQ(c.bDraws ? kBorderColours[5] : kUntouched, dib.At(m_rcWindow.Width() / 2, m_rcWindow.bottom - 1))
            << c.nThemeId;
    }
    m_pOwner->m_nThemeId = nThemeId;
    // Loading a name that does not exist drops the values read before, which keeps this style out
    // of later tests.
    pImages->LoadIni(L"NO.SUCH.INI");
    EXPECT_EQ(L"", DAVIniString(L"Theme", L"Compatibility", L""));
}
