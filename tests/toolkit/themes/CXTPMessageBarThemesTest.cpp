/*
 * Paints message bars and their buttons into small off-screen pictures and compares single pixels
 * with expected colours; a pixel that still reads kSentinel was not painted. The first tests run
 * the plain painters, created through MakePainter or directly. The later ones take the resource
 * theme's painter from a fixture and look at its output without and with the test style. Style
 * data and DPI sit in shared helpers, so the order of loading, refreshing and painting decides
 * what a test sees.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/themes/ResourceThemeTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPMessageBar.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPMessageBarThemeOffice2013.h"
#include "toolkit/themes/CXTPMessageBarThemeResource.h"
#include "toolkit/themes/CXTPMessageBarThemeVisualStudio2015.h"

namespace {

// What the painters use when no style overrides them. ColoursFromTheStyle relies on this too: its
// INI gives Text but no highlight key, so the highlight stays at kTextHilite.
constexpr COLORREF kText = RGB(119, 119, 119);
constexpr COLORREF kTextHilite = RGB(68, 68, 68);
constexpr COLORREF kBack = RGB(252, 247, 182);
constexpr COLORREF kBorder = RGB(215, 216, 137);

// Both themes paint alike; every test runs on each.
std::unique_ptr<CXTPMessageBarThemeOffice2013> MakePainter(int nKind)
{
    std::unique_ptr<CXTPMessageBarThemeOffice2013> pPainter;
    if (nKind == 0)
        pPainter = std::make_unique<CXTPMessageBarThemeOffice2013>(nullptr);
    else
        pPainter = std::make_unique<CXTPMessageBarThemeVisualStudio2015>(nullptr);
    // By the time this returns, the painter holds its colours. ColoursFromTheStyle depends on
    // that: it parses its INI before the call and loads another name right after it.
    pPainter->RefreshMetrics();
    return pPainter;
}

// A 60 x 20 message bar window.
class MessageBarWindow
{
public:
    // WS_CHILD without a border style makes the client area the full 60 x 20, so the last column
    // is 59 and the last row 19. A failed Create is not reported here.
    MessageBarWindow() { m_bar.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 60, 20), &m_host.m_wnd, 1); }
    ~MessageBarWindow()
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
    }
    MessageBarWindow(const MessageBarWindow&) = delete;
    MessageBarWindow& operator=(const MessageBarWindow&) = delete;

    // Must stay declared before m_bar: the constructor body passes its window as the parent, and
    // members are destroyed in reverse order, so the host outlives the bar.
    BarHost m_host;
    CXTPMessageBar m_bar;
};

} // namespace

TEST(CXTPMessageBarThemeOffice2013Test, EdgeLinesOnTheChosenSides)
{
    struct Case
    {
        BOOL bLeft, bTop, bRight, bBottom;
    };
    // The first row is the state after construction.
    const Case cases[] = {{FALSE, FALSE, FALSE, TRUE}, {TRUE, FALSE, FALSE, FALSE}, {FALSE, TRUE, TRUE, FALSE}};
    MessageBarWindow window;
    ASSERT_NE(nullptr, window.m_bar.GetSafeHwnd());
    for (int nKind = 0; nKind < 2; nKind++) {
        for (size_t i = 0; i < std::size(cases); i++) {
            SCOPED_TRACE(testing::Message() << "kind " << nKind << " case " << i);
            const Case& c = cases[i];
            auto pPainter = MakePainter(nKind);
            // Row 0 is not written to the painter, so its expectations test the flags the painter
            // starts with.
            if (i > 0) {
                pPainter->m_bBorderLeft = c.bLeft;
                pPainter->m_bBorderTop = c.bTop;
                pPainter->m_bBorderRight = c.bRight;
                pPainter->m_bBorderBottom = c.bBottom;
            }
            ThemePicture picture(70, 30);
            pPainter->FillMessageBar(&picture.m_dc, &window.m_bar);
            EXPECT_EQ(kBack, picture.At(30, 10));
            // The sides are sampled away from the corners, which belong to two sides. In row 2 the
            // pixel (59, 0) lies on both the top and the right line and could not tell which one
            // was drawn.
            EXPECT_EQ(c.bLeft ? kBorder : kBack, picture.At(0, 10));
            EXPECT_EQ(c.bTop ? kBorder : kBack, picture.At(30, 0));
            EXPECT_EQ(c.bRight ? kBorder : kBack, picture.At(59, 10));
            EXPECT_EQ(c.bBottom ? kBorder : kBack, picture.At(30, 19));
            EXPECT_EQ(kBack, picture.At(1, 1));
            EXPECT_EQ(kBack, picture.At(58, 18));
            EXPECT_EQ(kSentinel, picture.At(60, 10));
            EXPECT_EQ(kSentinel, picture.At(30, 20));
            // A null bar or DC has to be tolerated. These calls pass if they return, since no
            // pixel is read after them.
            pPainter->FillMessageBar(&picture.m_dc, nullptr);
            pPainter->FillMessageBar(nullptr, &window.m_bar);
        }
    }
}

TEST(CXTPMessageBarThemeOffice2013Test, ButtonsFlatAndFramedByState)
{
    struct Case
    {
        BOOL bHot, bPressed;
        COLORREF clrBack, clrFrame;
    };
    // Pressed outranks hot: the last two rows differ in bHot and expect the same colours. Hot
    // alone makes the frame lighter than in the normal state, 198 against 171.
    const Case cases[] = {
        {FALSE, FALSE, RGB(253, 253, 253), RGB(171, 171, 171)},
        {TRUE, FALSE, RGB(240, 240, 240), RGB(198, 198, 198)},
        {TRUE, TRUE, RGB(198, 198, 198), RGB(171, 171, 171)},
        {FALSE, TRUE, RGB(198, 198, 198), RGB(171, 171, 171)},
    };
    for (int nKind = 0; nKind < 2; nKind++) {
        auto pPainter = MakePainter(nKind);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << nKind << " " << c.bHot << c.bPressed);
            CXTPMessageBarButton button(CRect(4, 4, 40, 20), IDOK, c.bHot, c.bPressed);
            ThemePicture picture(50, 30);
            pPainter->DrawBarButton(&picture.m_dc, &button);
            EXPECT_EQ(c.clrFrame, picture.At(4, 4));
            EXPECT_EQ(c.clrFrame, picture.At(39, 19));
            EXPECT_EQ(c.clrBack, picture.At(5, 5));
            EXPECT_EQ(c.clrBack, picture.At(38, 18));
            EXPECT_EQ(kSentinel, picture.At(40, 19));
        }
        pPainter->DrawBarButton(nullptr, nullptr);
    }
}

// The close button is only its cross, darker under the mouse.
TEST(CXTPMessageBarThemeOffice2013Test, CloseButtonIsAGlyphOnly)
{
    for (int nKind = 0; nKind < 2; nKind++) {
        auto pPainter = MakePainter(nKind);
        for (BOOL bHot : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << nKind << " " << bHot);
            CXTPMessageBarButton button(CRect(2, 2, 30, 30), SC_CLOSE, bHot, FALSE);
            ThemePicture picture(32, 32);
            pPainter->DrawBarButton(&picture.m_dc, &button);
            EXPECT_TRUE(picture.Has(CRect(2, 2, 30, 30), bHot ? kTextHilite : kText));
            EXPECT_FALSE(picture.Has(CRect(2, 2, 30, 30), bHot ? kText : kTextHilite));
            // This is the face of a normal button in the test above. Its absence, together with
            // the untouched corner (2, 2), shows that neither face nor frame is painted.
            EXPECT_FALSE(picture.Has(CRect(0, 0, 32, 32), RGB(253, 253, 253)));
            EXPECT_EQ(kSentinel, picture.At(2, 2));
        }
    }
}

TEST(CXTPMessageBarThemeOffice2013Test, CloseButtonAreaSetInFromTheRight)
{
    CXTPMessageBarThemeOffice2013 painter(nullptr);
    // The DPI helper is shared, so its values are saved here and put back before the check.
    const int nDpiX = DAVGetDpiHelper()->GetDpiX();
    const int nDpiY = DAVGetDpiHelper()->GetDpiY();
    DAVGetDpiHelper()->RefreshDpi(96, 96, TRUE);
    const CRect rc = painter.GetCloseButtonRect(300, 40);
    DAVGetDpiHelper()->RefreshDpi(nDpiX, nDpiY, TRUE);
    // For 300 and 40 the area is 8 x 8: it ends 11 short of 300, at 289, and leaves (40 - 8) / 2 =
    // 16 above and below.
    EXPECT_EQ(CRect(281, 16, 289, 24), rc);
}

// A border of "-1" draws no edge line; a background of two numbers is black.
TEST(CXTPMessageBarThemeOffice2013Test, ColoursFromTheStyle)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    pImages->LoadIni(L"MESSAGEBAR.TEST.INI");
    const char ini[] = "[CommandBars.MessageBar]\r\nBorder = -1\r\nBack = 1 2\r\nText = 10 20 30\r\n";
    pImages->ParseIniText(ini, sizeof(ini) - 1);
    auto pPainter = MakePainter(0);
    // Loading another name keeps the test's colours from staying behind in the shared store. The
    // checks below still expect them, so the painter has to hold its own values by now.
    pImages->LoadIni(L"NO.SUCH.INI");

    EXPECT_EQ(RGB(10, 20, 30), static_cast<COLORREF>(pPainter->m_clrText));
    EXPECT_EQ(kTextHilite, static_cast<COLORREF>(pPainter->m_clrTextHighlight));
    MessageBarWindow window;
    ThemePicture picture(70, 30);
    pPainter->FillMessageBar(&picture.m_dc, &window.m_bar);
    EXPECT_EQ(RGB(0, 0, 0), picture.At(30, 10));
    // Row 19 carries the bottom line by default; black here means that the border of "-1" left the
    // background alone.
    EXPECT_EQ(RGB(0, 0, 0), picture.At(30, 19));
}

namespace {

// The test style's "MessageBar" colours and the cells of its close image.
constexpr COLORREF kStyleBar = RGB(165, 175, 185);
constexpr COLORREF kStyleFrame = RGB(163, 173, 183);
constexpr COLORREF kStyleLight = RGB(161, 171, 181);
constexpr COLORREF kStyleDark = RGB(162, 172, 182);
constexpr COLORREF kCloseCell = RGB(240, 10, 10);

// Allows a difference of 1 per channel. The BYTE values are promoted to int before the
// subtraction, so 161 - 162 gives -1 and not a wrapped value.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}

// The resource theme's message-bar painter at 96 DPI.
class ResourceMessageBarTest : public ResourceThemeFixture
{
protected:
    void SetUp() override
    {
        // The base must run first, since it supplies m_pTheme. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so the tests use m_pPainter unchecked.
        ResourceThemeFixture::SetUp();
        m_pPainter = dynamic_cast<CXTPMessageBarThemeResource*>(m_pTheme->GetMessageBarPainter());
        ASSERT_NE(nullptr, m_pPainter);
    }

    DpiScope m_dpi{96};
    CXTPMessageBarThemeResource* m_pPainter = nullptr;
};

} // namespace

// The bar colour, then the message area inside the padding (and left of the
// close button's room) framed and filled with the style's gradient.
TEST_F(ResourceMessageBarTest, BarAndMessageAreaFromTheStyle)
{
    BarHost host;
    CXTPMessageBar bar;
    ASSERT_TRUE(bar.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 200, 30), &host.m_wnd, 1));
    ThemePicture unstyled(210, 40);
    m_pPainter->FillMessageBar(&unstyled.m_dc, &bar);
    EXPECT_FALSE(unstyled.Has(CRect(0, 0, 210, 40), kStyleFrame));

    LoadTestStyle();
    // FALSE has to come first: the button added in the second pass stays on the bar.
    for (BOOL bClose : {FALSE, TRUE}) {
        SCOPED_TRACE(testing::Message() << "close " << bClose);
        if (bClose)
            bar.AddButton(SC_CLOSE, CRect(180, 6, 198, 24));
        // Exclusive right edge of the message area: 195 with the padding of 5 alone, 177 when the
        // 18-pixel close button takes room too. Column nRight is thus bar colour and nRight - 1 is
        // frame.
        const int nRight = bClose ? 200 - 5 - 18 : 200 - 5;
        ThemePicture picture(210, 40);
        m_pPainter->FillMessageBar(&picture.m_dc, &bar);
        EXPECT_EQ(kStyleBar, picture.At(0, 0));
        EXPECT_EQ(kStyleBar, picture.At(4, 15));
        EXPECT_EQ(kStyleBar, picture.At(nRight, 15));
        EXPECT_EQ(kStyleBar, picture.At(199, 29));
        EXPECT_EQ(kSentinel, picture.At(200, 15));
        EXPECT_EQ(kSentinel, picture.At(100, 30));
        for (POINT pt : {POINT{5, 0}, POINT{5, 29}, POINT{nRight - 1, 15}, POINT{100, 0}, POINT{100, 29}})
            EXPECT_EQ(kStyleFrame, picture.At(pt.x, pt.y)) << pt.x << "," << pt.y;
        // Rows 1 and 28 are the first and last inside the frame, where the gradient is at its
        // ends. Both ends of row 1 must be equal, because the gradient runs from top to bottom.
        EXPECT_TRUE(Near(kStyleLight, picture.At(100, 1))) << std::hex << picture.At(100, 1);
        EXPECT_TRUE(Near(kStyleDark, picture.At(100, 28))) << std::hex << picture.At(100, 28);
        EXPECT_EQ(picture.At(6, 1), picture.At(nRight - 2, 1));
    }
    m_pPainter->FillMessageBar(nullptr, &bar);
    m_pPainter->FillMessageBar(nullptr, nullptr);
    bar.DestroyWindow();
}

TEST_F(ResourceMessageBarTest, ButtonsByStateAndTheCloseImage)
{
    CXTPColorManager* pColors = DAVGetColorManager();
    struct Case
    {
        // Rows with FALSE must come before those with TRUE, because the loop loads the style once
        // and does not unload it.
        BOOL bStyle;
        UINT nId;
        // The two ids treat these differently. A close button looks pressed with or without bHot,
        // entries 33 and 50, while IDOK pressed but not hot keeps the white face and the style's
        // frame.
        BOOL bHot, bPressed;
        COLORREF clrFill, clrFrame; // kSentinel: not drawn
        bool bImage;
    };
    // Without a style first: the frame colour is none until one is loaded.
    const Case cases[] = {
        {FALSE, SC_CLOSE, TRUE, TRUE, kSentinel, kSentinel, false},
        {FALSE, IDOK, TRUE, FALSE, RGB(255, 255, 255), RGB(255, 255, 255), false},
        {TRUE, SC_CLOSE, FALSE, TRUE, pColors->GetColor(33), pColors->GetColor(50), true},
        {TRUE, SC_CLOSE, TRUE, TRUE, pColors->GetColor(33), pColors->GetColor(50), true},
        {TRUE, SC_CLOSE, TRUE, FALSE, pColors->GetColor(31), pColors->GetColor(32), true},
        {TRUE, SC_CLOSE, FALSE, FALSE, kSentinel, kSentinel, true},
        {TRUE, IDOK, TRUE, FALSE, pColors->GetColor(31), pColors->GetColor(32), false},
        {TRUE, IDOK, FALSE, TRUE, RGB(255, 255, 255), kStyleFrame, false},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Case& c = cases[i];
        if (c.bStyle && !DAVGetResourceImages()->IsValid())
            LoadTestStyle();
        // A 30 x 20 button: the 10 x 8 image lands at (10, 6); its columns
        // 13 to 16 are the bar, the others transparent.
        CXTPMessageBarButton button(CRect(0, 0, 30, 20), c.nId, c.bHot, c.bPressed);
        ThemePicture picture(40, 30);
        m_pPainter->DrawBarButton(&picture.m_dc, &button);
        EXPECT_EQ(c.clrFrame, picture.At(0, 0));
        EXPECT_EQ(c.clrFrame, picture.At(29, 19));
        EXPECT_EQ(c.clrFill, picture.At(3, 3));
        EXPECT_EQ(c.clrFill, picture.At(11, 10));
        // The image is centred: (30 - 10) / 2 = 10 and (20 - 8) / 2 = 6. Its opaque part runs from
        // (13, 6) to (16, 13), the two pixels read here, and (14, 14) is just below it.
        EXPECT_EQ(c.bImage ? kCloseCell : c.clrFill, picture.At(13, 6));
        EXPECT_EQ(c.bImage ? kCloseCell : c.clrFill, picture.At(16, 13));
        EXPECT_EQ(c.clrFill, picture.At(14, 14));
        EXPECT_EQ(kSentinel, picture.At(30, 20));
    }
    m_pPainter->DrawBarButton(nullptr, nullptr);
}

// The style's height and default button size when it gives them, else the
// base's metrics.
TEST_F(ResourceMessageBarTest, HeightAndButtonSizeFromTheStyle)
{
    CXTPMessageBarPaintManager base(nullptr);
    EXPECT_EQ(base.GetBarHeight(), m_pPainter->GetBarHeight());
    EXPECT_EQ(base.GetButtonSize(), m_pPainter->GetButtonSize());
    LoadTestStyle();
    EXPECT_EQ(30, m_pPainter->GetBarHeight());
    EXPECT_EQ(CSize(80, 22), m_pPainter->GetButtonSize());
    {
        // 144 DPI is 1.5 times 96: 30 becomes 45 and 80 x 22 becomes 120 x 33. The theme has to be
        // refreshed after the DPI change for the painter to report these.
        DpiScope dpi(144);
        m_pTheme->RefreshMetrics();
        EXPECT_EQ(45, m_pPainter->GetBarHeight());
        EXPECT_EQ(CSize(120, 33), m_pPainter->GetButtonSize());
    }
    // The scope has ended, so this brings the metrics back to the fixture's 96 DPI.
    m_pTheme->RefreshMetrics();
}
