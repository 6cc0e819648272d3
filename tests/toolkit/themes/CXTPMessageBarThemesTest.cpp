#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPMessageBar.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPMessageBarThemeOffice2013.h"
#include "toolkit/themes/CXTPMessageBarThemeVisualStudio2015.h"

namespace {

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
    pPainter->RefreshMetrics();
    return pPainter;
}

// A 60 x 20 message bar window.
class MessageBarWindow
{
public:
    MessageBarWindow() { m_bar.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 60, 20), &m_host.m_wnd, 1); }
    ~MessageBarWindow()
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
    }
    MessageBarWindow(const MessageBarWindow&) = delete;
    MessageBarWindow& operator=(const MessageBarWindow&) = delete;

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
            if (i > 0) {
                pPainter->m_bBorderLeft = c.bLeft;
                pPainter->m_bBorderTop = c.bTop;
                pPainter->m_bBorderRight = c.bRight;
                pPainter->m_bBorderBottom = c.bBottom;
            }
            ThemePicture picture(70, 30);
            pPainter->FillMessageBar(&picture.m_dc, &window.m_bar);
            EXPECT_EQ(kBack, picture.At(30, 10));
            EXPECT_EQ(c.bLeft ? kBorder : kBack, picture.At(0, 10));
            EXPECT_EQ(c.bTop ? kBorder : kBack, picture.At(30, 0));
            EXPECT_EQ(c.bRight ? kBorder : kBack, picture.At(59, 10));
            EXPECT_EQ(c.bBottom ? kBorder : kBack, picture.At(30, 19));
            EXPECT_EQ(kBack, picture.At(1, 1));
            EXPECT_EQ(kBack, picture.At(58, 18));
            EXPECT_EQ(kSentinel, picture.At(60, 10));
            EXPECT_EQ(kSentinel, picture.At(30, 20));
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
            EXPECT_FALSE(picture.Has(CRect(0, 0, 32, 32), RGB(253, 253, 253)));
            EXPECT_EQ(kSentinel, picture.At(2, 2));
        }
    }
}

TEST(CXTPMessageBarThemeOffice2013Test, CloseButtonAreaSetInFromTheRight)
{
    CXTPMessageBarThemeOffice2013 painter(nullptr);
    const int nDpiX = DAVGetDpiHelper()->GetDpiX();
    const int nDpiY = DAVGetDpiHelper()->GetDpiY();
    DAVGetDpiHelper()->RefreshDpi(96, 96, TRUE);
    const CRect rc = painter.GetCloseButtonRect(300, 40);
    DAVGetDpiHelper()->RefreshDpi(nDpiX, nDpiY, TRUE);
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
    pImages->LoadIni(L"NO.SUCH.INI");

    EXPECT_EQ(RGB(10, 20, 30), static_cast<COLORREF>(pPainter->m_clrText));
    EXPECT_EQ(kTextHilite, static_cast<COLORREF>(pPainter->m_clrTextHighlight));
    MessageBarWindow window;
    ThemePicture picture(70, 30);
    pPainter->FillMessageBar(&picture.m_dc, &window.m_bar);
    EXPECT_EQ(RGB(0, 0, 0), picture.At(30, 10));
    EXPECT_EQ(RGB(0, 0, 0), picture.At(30, 19));
}
