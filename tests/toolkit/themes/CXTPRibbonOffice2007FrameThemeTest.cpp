/*
 * Paints a hooked frame window through a resource image theme into memory bitmaps and reads single
 * pixels. The test style gives border columns, caption cells, glyph rows and corners colours of
 * their own, so a pixel tells which image and cell was used. The fixture installs a paint manager
 * that makes the frame painter under test on first request, and it does so before switching the
 * hook on. Loading a style replaces the images, refreshes the metrics and lays the frame out
 * again, in that order, and after that a test sets the activation and draws. Expected positions
 * are in window coordinates, which are also those of the bitmap.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/classlib/AfxIds.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/themes/FrameTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/CXTPRibbonOffice2007FrameTheme.h"

namespace {

// The colour each bitmap is filled with before drawing. Where it survives, the theme left the
// pixel alone.
const COLORREF kUntouched = RGB(1, 2, 3);

// The test style's border colours by column, active and inactive.
const COLORREF kActive[4] = {RGB(10, 1, 1), RGB(20, 1, 1), RGB(30, 1, 1), RGB(40, 1, 1)};
// The red part names the column and the other two the activation, so RGB(30, 2, 2) is column 2 of
// an inactive frame.
const COLORREF kInactive[4] = {RGB(10, 2, 2), RGB(20, 2, 2), RGB(30, 2, 2), RGB(40, 2, 2)};
// Its caption band cells: top left, top right, top centre; active then inactive.
const COLORREF kTopLeft[2] = {RGB(201, 1, 1), RGB(202, 1, 1)};
const COLORREF kTopRight[2] = {RGB(203, 1, 1), RGB(204, 1, 1)};
const COLORREF kTopCenter[2] = {RGB(205, 1, 1), RGB(206, 1, 1)};
// Close glyph rows of the 17 size.
const COLORREF kClose17[4] = {RGB(240, 10, 10), RGB(241, 10, 10), RGB(242, 10, 10), RGB(243, 10, 10)};

// The resource frame theme with a border width the test chooses (0: the theme's own).
class TestResourceFrame : public CXTPRibbonOffice2007FrameTheme
{
public:
    using CXTPRibbonOffice2007FrameTheme::CXTPRibbonOffice2007FrameTheme;

    // The window takes a changed width only at its next layout, so a test sets m_nBorder before it
    // calls LoadStyle or Relayout.
    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override
    {
        if (m_nBorder > 0)
            return CRect(m_nBorder, m_nBorder, m_nBorder, m_nBorder);
        return CXTPRibbonOffice2007FrameTheme::CalcFrameBorder(pHook);
    }

    int m_nBorder = 0;
};

class TestResourceTheme : public CXTPResourceTheme
{
public:
    // Makes the painter on the first call and returns the same one afterwards. It is converted to
    // CXTPFramePainter before it is stored and read back as that type, so the address stays right
    // whatever other bases the class has.
    CXTPFramePainter* GetFramePainter() override
    {
        if (m_pFramePaintManager == nullptr) {
            auto* pFrame = new TestResourceFrame(this);
            m_pFramePaintManager = static_cast<CXTPFramePainter*>(pFrame);
            pFrame->RefreshMetrics();
        }
        return static_cast<CXTPFramePainter*>(m_pFramePaintManager);
    }
};

// A menu bar that answers as a ribbon bar: the frame leaves its caption to it.
class TestCaptionBar : public CXTPMenuBar
{
    DECLARE_DYNCREATE(TestCaptionBar)

public:
    BOOL IsRibbonBar() const override { return TRUE; }
};

// Bars()->Add creates the bar from its runtime class, which needs the dynamic creation support of
// this macro pair.
IMPLEMENT_DYNCREATE(TestCaptionBar, CXTPMenuBar)

// What the ribbon painter was asked to draw over the frame.
struct OverlayCalls
{
    // Grows with each call, while the two fields below keep only the arguments of the latest one.
    int nCount = 0;
    HDC hDC = nullptr;
    CXTPCommandBar* pBar = nullptr;
};
// Global because the painter callbacks are plain function pointers, so the lambdas behind them
// cannot capture a test's own state.
OverlayCalls g_overlay;
int g_nRibbonPainter = 0;

// Each test gets a new frame, theme and hook, and starts without a style until it calls LoadStyle.
class CXTPRibbonOffice2007FrameThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops a style that another test may have left loaded. The module held by m_style is not
        // affected, as the next check of its handle shows.
        TestStyleModule::Unload();
        ASSERT_NE(nullptr, m_style.GetHandle());
        ASSERT_NE(nullptr, m_frame.Get());
        m_pTheme = new TestResourceTheme;
        // The theme has to be in place before the hook is switched on, since the painter fetched
        // through the hook below must be the one this theme makes.
        m_frame.Bars()->SetPaintManager(m_pTheme);
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame.Bars()->SetFrameHook(TRUE);
        m_pHook = m_frame.Bars()->GetFrameHook();
        ASSERT_NE(nullptr, m_pHook);
        // A null result means that the hook uses some other painter, and then nothing in the tests
        // would reach the class under test.
        m_pFrame = dynamic_cast<TestResourceFrame*>(m_pHook->GetFramePaintManager());
        ASSERT_NE(nullptr, m_pFrame);
        PumpPending();
    }
    void TearDown() override
    {
        // The style goes first and the theme second, while the frame window still exists. The
        // frame itself is destroyed later with the fixture's members.
        TestStyleModule::Unload();
        if (m_frame.Get() != nullptr)
            m_frame.Bars()->SetPaintManager(nullptr);
    }

    void LoadStyle(LPCTSTR lpszIni)
    {
        // The images must be set before the refresh, which takes colours, flags and the font from
        // them. The layout comes last because border and caption height may have changed.
        m_pTheme->SetImageHandle(m_style.GetHandle(), lpszIni);
        m_pFrame->RefreshMetrics();
        Relayout();
    }
    void Relayout()
    {
        // Repositioning can leave messages in the queue, so they are handled before a caller
        // measures the window.
        m_pHook->RepositionFrame();
        PumpPending();
    }
    // Sends the activation message directly, so the result does not depend on which window the
    // desktop has in front. The assertion leaves only this helper when it fails, and the calling
    // test runs on.
    void SetActive(BOOL bActive)
    {
        m_frame->SendMessage(WM_NCACTIVATE, bActive, 0);
        ASSERT_EQ(bActive, m_pHook->IsFrameActive());
    }
    // Read anew for each bitmap, because maximizing or a new layout can change the size.
    CSize WindowSize() const
    {
        CRect rc;
        m_frame->GetWindowRect(&rc);
        return rc.Size();
    }
    // The rectangles are relative to the window's corner, so this is the width of the left border
    // as the window really has it.
    int ClientLeft() const
    {
        CRect rcWindow;
        CRect rcClient;
        CXTPFramePaintManager::GetFrameRects(m_frame->GetSafeHwnd(), rcWindow, rcClient);
        return rcClient.left;
    }

    // The frame as the theme paints it over a picture of the untouched colour.
    void Draw(TestDib& dib) const
    {
        // The DC is only borrowed from the dib and is detached again at the end. Painting goes
        // straight into the bitmap, so nothing on the screen is read.
        CDC dc;
        dc.Attach(dib.dc);
        dc.FillSolidRect(0, 0, dib.width, dib.height, kUntouched);
        m_pFrame->DrawFrame(&dc, m_pHook);
        dc.Detach();
    }

    // Declared before the frame and therefore destroyed after it, so the module with the images
    // outlives the window that paints from them.
    TestStyleModule m_style;
    FrameScope m_frame;
    TestResourceTheme* m_pTheme = nullptr;
    CXTPCommandBarsFrameHook* m_pHook = nullptr;
    // Not owned here. It is the painter that the theme made and keeps, cast to the test class so
    // that its border width can be set.
    TestResourceFrame* m_pFrame = nullptr;
};

struct PixelCase
{
    int x;
    int y;
    COLORREF clr;
};

// Uses non-fatal checks, so one run reports all wrong pixels with their positions.
void ExpectPixels(const TestDib& dib, std::initializer_list<PixelCase> cases, const char* pszWhat)
{
    for (const PixelCase& c : cases)
        EXPECT_EQ(c.clr, dib.At(c.x, c.y)) << pszWhat << " at " << c.x << "," << c.y;
}

} // namespace

// Checks the values used without a style first, then the same fields after a style is loaded. The
// order matters, because the first part relies on SetUp having unloaded any style.
TEST_F(CXTPRibbonOffice2007FrameThemeTest, MetricsAndColoursFromTheStyle)
{
    EXPECT_EQ(1, m_pFrame->m_bCaptionCentered);
    // Without a style: the system caption colours, the base caption height and no font.
    EXPECT_EQ(::GetSysColor(COLOR_ACTIVECAPTION), m_pFrame->m_clrBorderActive[3]);
    EXPECT_EQ(::GetSysColor(COLOR_INACTIVECAPTION), m_pFrame->m_clrBorderInactive[0]);
    EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), m_pFrame->GetCaptionHeight());
    EXPECT_EQ(nullptr, m_pFrame->m_fontFrameCaption.GetSafeHandle());
    EXPECT_EQ(CRect(4, 4, 4, 4), m_pFrame->CalcFrameBorder(m_pHook));

    LoadStyle(L"RESFRAME.INI");
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(kActive[i], m_pFrame->m_clrBorderActive[i]) << i;
        EXPECT_EQ(kInactive[i], m_pFrame->m_clrBorderInactive[i]) << i;
    }
    // Entries 2 and 3 are the active and inactive colour of one pair. Entry 5 stays on the system
    // caption text colour even with this style loaded.
    EXPECT_EQ(RGB(50, 1, 1), COLORREF(m_pFrame->m_clrFrameCaption[2]));
    EXPECT_EQ(RGB(50, 2, 2), COLORREF(m_pFrame->m_clrFrameCaption[3]));
    EXPECT_EQ(RGB(60, 1, 1), COLORREF(m_pFrame->m_clrFrameCaption[4]));
    EXPECT_EQ(::GetSysColor(COLOR_CAPTIONTEXT), COLORREF(m_pFrame->m_clrFrameCaption[5]));
    EXPECT_EQ(0, m_pFrame->m_bFlatFrame); // "FlatFrame = yes" is no number
    // The style's own caption height gives way to the theme's.
    EXPECT_EQ(std::max(::GetSystemMetrics(SM_CYCAPTION), 17), m_pFrame->GetCaptionHeight());
    LOGFONT lf = {};
    ASSERT_NE(0, ::GetObjectW(m_pFrame->m_fontFrameCaption.GetSafeHandle(), sizeof(lf), &lf));
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    // A negative height in a LOGFONT is a character height and a positive one a cell height, so
    // the bound applies only to the negative form. A value of -12 passes and -9 fails.
    if (lf.lfHeight < 0) {
        EXPECT_LE(lf.lfHeight, -11);
    }
    EXPECT_EQ(DAVGetResourceManager()->GetFontCharset(), lf.lfCharSet);

    LoadStyle(L"RESFRAMEFLAT.INI");
    // This style gives the flag as a number, so it is taken, unlike the word in the style before.
    EXPECT_EQ(1, m_pFrame->m_bFlatFrame);

    // The Office face when it is installed; an overlong face that is none keeps the caption face.
    const LOGFONT lfCaption = DAVGetNonClientMetrics().lfCaptionFont;
    // A LOGFONT has room for 32 characters including the terminator, so the second name cannot fit
    // and must be turned down rather than cut short.
    struct Case
    {
        const wchar_t* pszFace;
        const wchar_t* pszExpected;
    };
    const Case cases[] = {
        {L"Tahoma", L"Tahoma"},
        {L"An overlong face name of forty characters", lfCaption.lfFaceName},
    };
    // The office face counts only with this flag on. The font is built in RefreshMetrics, so each
    // case has to call it after changing the name.
    m_pTheme->m_bUseOfficeFont = TRUE;
    for (const Case& c : cases) {
        m_pTheme->m_strOfficeFont = c.pszFace;
        m_pFrame->RefreshMetrics();
        ASSERT_NE(0, ::GetObjectW(m_pFrame->m_fontFrameCaption.GetSafeHandle(), sizeof(lf), &lf));
        if (c.pszExpected == c.pszFace && !CXTPDrawHelpers::FontExists(c.pszFace))
            continue; // no such face on this system
        EXPECT_STREQ(c.pszExpected, lf.lfFaceName) << c.pszFace;
    }
}

// The points lie in pairs on both sides of the cut. In a width of 100 the first row runs from x 4
// to 95, and with a rounded bottom the last row does the same.
TEST_F(CXTPRibbonOffice2007FrameThemeTest, RegionOfARoundedFrameAndOfAMaximizedOne)
{
    struct Case
    {
        int nRounded;
        CPoint pt;
        BOOL bInside;
    };
    // A 100 x 50 frame: four rows cut at the top corners, the bottom ones only when rounded.
    const Case cases[] = {
        {0, CPoint(3, 0), FALSE},  {0, CPoint(4, 0), TRUE},   {0, CPoint(95, 0), TRUE},  {0, CPoint(96, 0), FALSE},
        {0, CPoint(1, 1), FALSE},  {0, CPoint(2, 1), TRUE},   {0, CPoint(0, 3), FALSE},  {0, CPoint(1, 3), TRUE},
        {0, CPoint(0, 4), TRUE},   {0, CPoint(0, 49), TRUE},  {0, CPoint(99, 49), TRUE}, {1, CPoint(0, 45), TRUE},
        {1, CPoint(0, 46), FALSE}, {1, CPoint(1, 47), TRUE},  {1, CPoint(1, 48), FALSE}, {1, CPoint(2, 48), TRUE},
        {1, CPoint(3, 49), FALSE}, {1, CPoint(4, 49), TRUE},  {1, CPoint(96, 49), FALSE}, {1, CPoint(95, 49), TRUE},
    };
    for (const Case& c : cases) {
        m_pFrame->m_bRoundedBottom = c.nRounded;
        // The region belongs to the caller, so it is deleted after each case.
        HRGN hRgn = m_pFrame->CreateFrameRegion(m_pHook, CSize(100, 50));
        ASSERT_NE(nullptr, hRgn);
        EXPECT_EQ(c.bInside, ::PtInRegion(hRgn, c.pt.x, c.pt.y)) << c.nRounded << " " << c.pt.x << "," << c.pt.y;
        ::DeleteObject(hRgn);
    }
    m_pFrame->m_bRoundedBottom = 0;

    m_frame->ShowWindow(SW_MAXIMIZE);
    PumpPending();
    ASSERT_TRUE(m_pHook->GetFrameStyle() & WS_MAXIMIZE);
    // A maximized frame has no cut corners, so there is no region at all, whatever size is passed
    // in.
    EXPECT_EQ(nullptr, m_pFrame->CreateFrameRegion(m_pHook, CSize(100, 50)));
    // Growing a rectangle that starts at 100 gives the expected border as the distance its left
    // edge moves. A maximized frame takes this system width instead of the theme's 4 pixels.
    CRect rcAdjusted(100, 100, 200, 200);
    ::AdjustWindowRectEx(&rcAdjusted, m_pHook->GetFrameStyle(), FALSE, m_pHook->GetFrameExStyle());
    const int n = 100 - rcAdjusted.left;
    EXPECT_EQ(CRect(n, n, n, n), m_pFrame->CalcFrameBorder(m_pHook));
    m_frame->ShowWindow(SW_RESTORE);
    PumpPending();
}

// Two things are chosen separately here: the width of the button picks the glyph image, and the
// state flags pick the cell within the glyph and background images.
TEST_F(CXTPRibbonOffice2007FrameThemeTest, CaptionButtonGlyphsAndBackgroundsByWidthAndState)
{
    LoadStyle(L"RESFRAME.INI");
    // The blue part tells the glyph images apart and the green part the background cells. The
    // close button has cells of its own, and other buttons share the common pair.
    const COLORREF kGlyph13 = RGB(1, 1, 211);
    const COLORREF kGlyph23 = RGB(1, 1, 221);
    const COLORREF kCloseHot = RGB(1, 203, 1);
    const COLORREF kClosePressed = RGB(1, 204, 1);
    const COLORREF kAnyHot = RGB(1, 201, 1);
    const COLORREF kAnyPressed = RGB(1, 202, 1);
    struct Case
    {
        int nId;
        int nWidth;
        BOOL bHot;
        BOOL bPressed;
        BOOL bActive;
        COLORREF clrCorner; // the background
        COLORREF clrCenter; // the glyph
    };
    // Hot or pressed alone gives the same look, background cell 0 with glyph row 1, and both
    // together give cell 1 with row 2. An inactive frame changes the glyph only: pressed and hot
    // it still has background cell 1, but glyph row 3.
    const Case cases[] = {
        // Glyph size by width: 13 below 15 pixels, 17 below 27, else 23.
        {SC_CLOSE, 14, FALSE, FALSE, TRUE, kUntouched, kGlyph13},
        {SC_CLOSE, 20, FALSE, FALSE, TRUE, kUntouched, kClose17[0]},
        {SC_CLOSE, 26, FALSE, FALSE, TRUE, kUntouched, kClose17[0]},
        {SC_CLOSE, 27, FALSE, FALSE, TRUE, kUntouched, kGlyph23},
        {SC_CLOSE, 30, FALSE, FALSE, TRUE, kUntouched, kGlyph23},
        // States: background cell 1 only when pressed and hot.
        {SC_CLOSE, 20, TRUE, FALSE, TRUE, kCloseHot, kClose17[1]},
        {SC_CLOSE, 20, FALSE, TRUE, TRUE, kCloseHot, kClose17[1]},
        {SC_CLOSE, 20, TRUE, TRUE, TRUE, kClosePressed, kClose17[2]},
        {SC_CLOSE, 20, TRUE, TRUE, FALSE, kClosePressed, kClose17[3]},
        {SC_CLOSE, 20, FALSE, FALSE, FALSE, kUntouched, kClose17[3]},
        // No images of the minimize button's own: the common background, no glyph.
        {SC_MINIMIZE, 20, TRUE, FALSE, TRUE, kAnyHot, kAnyHot},
        {SC_MINIMIZE, 20, TRUE, TRUE, TRUE, kAnyPressed, kAnyPressed},
        {SC_MAXIMIZE, 20, FALSE, FALSE, TRUE, kUntouched, kUntouched},
        // Not a caption button.
        {SC_MOVE, 20, TRUE, TRUE, TRUE, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        TestDib dib(40, 40);
        CDC dc;
        dc.Attach(dib.dc);
        dc.FillSolidRect(0, 0, 40, 40, kUntouched);
        m_pFrame->DrawCaptionButton(&dc, CRect(0, 0, c.nWidth, c.nWidth), c.nId, c.bHot, c.bPressed, c.bActive);
        dc.Detach();
        // For a width of 20 this is pixel 10, inside the bar of the 17 glyph, which covers x 8 to
        // 11. The point (1, 1) is outside the glyph and shows the background alone.
        const int nCenter = c.nWidth / 2;
        EXPECT_EQ(c.clrCorner, dib.At(1, 1)) << c.nId << " " << c.nWidth << c.bHot << c.bPressed << c.bActive;
        EXPECT_EQ(c.clrCenter, dib.At(nCenter, nCenter)) << c.nId << " " << c.nWidth << c.bHot << c.bPressed
                                                         << c.bActive;
    }

    // Glyphs keep their size, centred: 14 x 12 in 30 x 30; the 17 glyph's magenta sides stay clear.
    TestDib dib(40, 40);
    CDC dc;
    dc.Attach(dib.dc);
    dc.FillSolidRect(0, 0, 40, 40, kUntouched);
    // The offsets are (30 - 14) / 2 = 8 and (30 - 12) / 2 = 9, so the glyph covers x 8 to 21 and y
    // 9 to 20. The points below are its two opposite corners and their neighbours just outside.
    m_pFrame->DrawCaptionButton(&dc, CRect(0, 0, 30, 30), SC_CLOSE, FALSE, FALSE, TRUE);
    dc.Detach();
    ExpectPixels(dib, {{8, 9, kGlyph23}, {21, 20, kGlyph23}, {7, 9, kUntouched}, {8, 8, kUntouched},
                       {22, 20, kUntouched}, {21, 21, kUntouched}},
                 "23");
    dc.Attach(dib.dc);
    // The same bitmap is used again, so the larger glyph has to be wiped out first.
    dc.FillSolidRect(0, 0, 40, 40, kUntouched);
    m_pFrame->DrawCaptionButton(&dc, CRect(0, 0, 20, 20), SC_CLOSE, FALSE, FALSE, TRUE);
    dc.Detach();
    // 10 x 8 at (5, 6): columns 3 to 6 are the bar.
    ExpectPixels(dib, {{8, 6, kClose17[0]}, {11, 13, kClose17[0]}, {7, 10, kUntouched}, {12, 10, kUntouched}},
                 "17");
}

// Four border pixels give each of the four colours a column of its own. The right side mirrors the
// left, so R - 1 has the colour of column 0.
TEST_F(CXTPRibbonOffice2007FrameThemeTest, BorderColumnsCaptionBandAndBottomByActivation)
{
    LoadStyle(L"RESFRAME.INI");
    const CSize sz = WindowSize();
    // The columns listed below hold only for this width, so a different border ends the test here.
    ASSERT_EQ(4, ClientLeft());
    const int R = sz.cx;
    const int B = sz.cy;
    // Counted from the top of the window, so H - 1 is the last row of the caption band and y lies
    // ten rows below it, beside the client area.
    const int H = m_pHook->GetCaptionHeight();
    const int y = H + 10;
    for (BOOL bActive : {TRUE, FALSE}) {
        SetActive(bActive);
        const COLORREF* c = bActive ? kActive : kInactive;
        const int s = bActive ? 0 : 1;
        TestDib dib(R, B);
        Draw(dib);
        // The caption images are 8 pixels wide at both ends: x 0 to 7 on the left, R - 8 to R - 1
        // on the right, and the centre cell from 8 to R - 9. In the bottom border only the last
        // row has colour 0, and the rows above it have colour 3.
        ExpectPixels(dib,
                     {
                         {0, y, c[0]},          {1, y, c[1]},          {2, y, c[2]},          {3, y, c[3]},
                         {R - 1, y, c[0]},      {R - 2, y, c[1]},      {R - 3, y, c[2]},      {R - 4, y, c[3]},
                         {4, y, kUntouched},    {R - 5, y, kUntouched}, // client area
                         {0, B - 1, c[0]},      {R / 2, B - 1, c[0]},  {R / 2, B - 2, c[3]},  {R / 2, B - 4, c[3]},
                         {R / 2, B - 5, kUntouched},
                         {2, 1, kTopLeft[s]},   {7, H - 1, kTopLeft[s]},                      {8, 1, kTopCenter[s]},
                         {R / 2, 1, kTopCenter[s]},                    {R - 1, H - 1, kTopRight[s]},
                         {R - 8, 1, kTopRight[s]}, {R - 9, 1, kTopCenter[s]},
                     },
                     bActive ? "active" : "inactive");
    }
    SetActive(TRUE);
}

TEST_F(CXTPRibbonOffice2007FrameThemeTest, NarrowAndFlatBorders)
{
    // The table holds four columns whatever the border width. At width 3 the last entry is client
    // area and must stay untouched, and at width 5 the border's innermost column is not compared.
    struct Case
    {
        LPCTSTR lpszIni;
        int nBorder;
        COLORREF arrColumns[4]; // columns 0 to 3 beside the client area, as far as they are border
    };
    // Three pixels: no column of colour 3 in the plain look; in the flat one column 2 takes it.
    const Case cases[] = {
        {L"RESFRAME.INI", 3, {kActive[0], kActive[1], kActive[2], kUntouched}},
        {L"RESFRAMEFLAT.INI", 3, {kActive[0], kActive[1], kActive[3], kUntouched}},
        {L"RESFRAMEFLAT.INI", 4, {kActive[0], kActive[1], kActive[2], kActive[3]}},
        {L"RESFRAMEFLAT.INI", 5, {kActive[0], kActive[1], kActive[2], kActive[2]}},
    };
    SetActive(TRUE);
    for (const Case& c : cases) {
        // Set before the style is loaded, because the layout done there asks the theme for the
        // border.
        m_pFrame->m_nBorder = c.nBorder;
        LoadStyle(c.lpszIni);
        // Shows that the window really took the width, without which the column positions would
        // mean nothing.
        ASSERT_EQ(c.nBorder, ClientLeft());
        const CSize sz = WindowSize();
        const int R = sz.cx;
        const int B = sz.cy;
        const int H = m_pHook->GetCaptionHeight();
        TestDib dib(R, B);
        Draw(dib);
        for (int x = 0; x < 4; x++) {
            EXPECT_EQ(c.arrColumns[x], dib.At(x, H + 10)) << c.lpszIni << " " << c.nBorder << " column " << x;
            // The right border is read from the outer edge inwards, so x = 0 is pixel R - 1.
            EXPECT_EQ(c.arrColumns[x], dib.At(R - 1 - x, H + 10)) << c.lpszIni << " " << c.nBorder << " column " << x;
        }
        if (c.nBorder == 4) {
            // The flat bottom border: a line of colour 3 inside the side borders, colour 2 below it,
            // and a line of colour 3 under the caption band.
            const int bb = c.nBorder;
            // From top to bottom the four rows are one of colour 3 at B - 4, two of colour 2 at B
            // - 3 and B - 2, and one of colour 0 at B - 1.
            ExpectPixels(dib,
                         {{R / 2, B - bb, kActive[3]},
                          {3, B - bb, kActive[3]}, // the side border's own column
                          {R / 2, B - bb + 1, kActive[2]},
                          {R / 2, B - 2, kActive[2]},
                          {R / 2, B - 1, kActive[0]},
                          {R / 2, H - 1, kActive[3]}},
                         "flat bottom");
        }
    }
    m_pFrame->m_nBorder = 0;
}

// The bottom row of a maximized frame is one line across the whole width, so the middle and the
// left end must agree. It has colour 3 when active and colour 0 when inactive.
TEST_F(CXTPRibbonOffice2007FrameThemeTest, MaximizedActiveBottomLine)
{
    LoadStyle(L"RESFRAME.INI");
    m_frame->ShowWindow(SW_MAXIMIZE);
    PumpPending();
    // Checked because the bottom line is expected in this form only for a maximized style.
    ASSERT_TRUE(m_pHook->GetFrameStyle() & WS_MAXIMIZE);
    struct Case
    {
        BOOL bActive;
        COLORREF clr;
    };
    const Case cases[] = {{TRUE, kActive[3]}, {FALSE, kInactive[0]}};
    for (const Case& c : cases) {
        SetActive(c.bActive);
        // Measured after maximizing, so the bitmap has the size of the maximized window.
        const CSize sz = WindowSize();
        TestDib dib(sz.cx, sz.cy);
        Draw(dib);
        EXPECT_EQ(c.clr, dib.At(sz.cx / 2, sz.cy - 1)) << c.bActive;
        EXPECT_EQ(c.clr, dib.At(0, sz.cy - 1)) << c.bActive;
    }
    SetActive(TRUE);
    m_frame->ShowWindow(SW_RESTORE);
    PumpPending();
}

// With the status bar drawn as part of the frame, the inner border columns beside it take the
// background of the nearest pane, and the bottom corners come from their own images.
TEST_F(CXTPRibbonOffice2007FrameThemeTest, StatusBarStripsAndBottomCorners)
{
    LoadStyle(L"RESFRAME.INI");
    SetActive(TRUE);
    CXTPStatusBar bar;
    ASSERT_TRUE(bar.Create(m_frame.Get(), WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    // Three panes keep the first and the last apart, with one between them that no strip may
    // follow.
    CXTPStatusBarPane* pFirst = bar.AddIndicator(1);
    bar.AddIndicator(2);
    CXTPStatusBarPane* pLast = bar.AddIndicator(3);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pLast);
    // Gives the bar its place in the frame. The flag set next changes how the frame is painted,
    // and the new layout brings the hook up to date before its status bar is queried.
    m_frame->RecalcLayout();
    m_pFrame->m_bFrameStatusBar = 1;
    Relayout();
    int S = 0;
    ASSERT_TRUE(m_pHook->HasStatusBar(&S));
    ASSERT_GT(S, 4);

    const COLORREF kLight = RGB(190, 200, 210);
    const COLORREF kDark = RGB(60, 70, 80);
    struct Case
    {
        BOOL bFirstDark;
        BOOL bLastDark;
        int nFrameStatusBar;
    };
    // The strips follow the first and the last visible pane.
    const Case cases[] = {{TRUE, FALSE, 1}, {FALSE, TRUE, 1}, {FALSE, FALSE, 1}};
    for (const Case& c : cases) {
        // Painting picks up the changed pane flags by itself, so no new layout is needed between
        // the cases.
        pFirst->SetDarkBackground(c.bFirstDark);
        pLast->SetDarkBackground(c.bLastDark);
        const CSize sz = WindowSize();
        const int R = sz.cx;
        const int B = sz.cy;
        CRect rcWindow, rcClient;
        CXTPFramePaintManager::GetFrameRects(m_frame->GetSafeHwnd(), rcWindow, rcClient);
        // The bar stands directly on the bottom border. With B = 400, bb = 4 and S = 22 it covers
        // rows 374 to 395, yStrip is 385, and the check above the bar uses row 372.
        const int bb = B - rcClient.bottom;
        const int yStrip = B - bb - S / 2;
        TestDib dib(R, B);
        Draw(dib);
        // The corners reach six pixels in each direction, from (0, B - 1) to (5, B - 6) on the
        // left. They appear although m_bRoundedBottom is not set, so the status bar flag is enough
        // to bring them in.
        ExpectPixels(dib,
                     {
                         {0, yStrip, kActive[0]}, // the outer column runs down to the corner
                         {1, yStrip, c.bFirstDark ? kDark : kLight},
                         {3, yStrip, c.bFirstDark ? kDark : kLight},
                         {R - 2, yStrip, c.bLastDark ? kDark : kLight},
                         {R - 4, yStrip, c.bLastDark ? kDark : kLight},
                         {1, B - bb - S - 2, kActive[1]}, // the inner columns stop above the status bar
                         {0, B - 1, RGB(207, 1, 1)},      // rounded corners
                         {5, B - 6, RGB(207, 1, 1)},
                         {R - 1, B - 1, RGB(209, 1, 1)},
                         {R - 6, B - 6, RGB(209, 1, 1)},
                     },
                     "status bar");
    }

    // Inactive corners; rounded corners without a status bar by the theme's flag.
    SetActive(FALSE);
    {
        // The left corner goes from 207 to 208 in its red part and the right one from 209 to 210,
        // which shows that activation picks the cell within each image.
        const CSize sz = WindowSize();
        TestDib dib(sz.cx, sz.cy);
        Draw(dib);
        ExpectPixels(dib, {{0, sz.cy - 1, RGB(208, 1, 1)}, {sz.cx - 1, sz.cy - 1, RGB(210, 1, 1)}}, "inactive");
    }
    SetActive(TRUE);
    m_pFrame->m_bFrameStatusBar = 0;
    // The bar's window has to be gone before the two layouts, so that the client area takes over
    // its room and the hook no longer finds a status bar.
    bar.DestroyWindow();
    m_frame->RecalcLayout();
    Relayout();
    // Without rounding the corner pixel belongs to the ordinary bottom border and has colour 0.
    for (int nRounded : {0, 1}) {
        m_pFrame->m_bRoundedBottom = nRounded;
        const CSize sz = WindowSize();
        TestDib dib(sz.cx, sz.cy);
        Draw(dib);
        EXPECT_EQ(nRounded ? RGB(207, 1, 1) : kActive[0], dib.At(0, sz.cy - 1)) << nRounded;
    }
    m_pFrame->m_bRoundedBottom = 0;
}

TEST_F(CXTPRibbonOffice2007FrameThemeTest, WithoutAStyleOnlyColoursIconAndTextDraw)
{
    // No style loaded: no images, system caption colours, nothing fails.
    ASSERT_FALSE(DAVGetResourceImages()->IsValid());
    // The system has different caption colours for active and inactive windows, so the state is
    // fixed before one of them is expected.
    SetActive(TRUE);
    const CSize sz = WindowSize();
    const int H = m_pHook->GetCaptionHeight();
    TestDib dib(sz.cx, sz.cy);
    Draw(dib);
    const COLORREF clrCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    // All four border columns fall back to the same system colour, so border, caption band and
    // bottom row look alike, and only the client area stays untouched.
    ExpectPixels(dib,
                 {{0, H + 10, clrCaption},
                  {3, H + 10, clrCaption},
                  {4, H + 10, kUntouched},
                  {sz.cx / 2, 1, clrCaption},
                  {2, 1, clrCaption},
                  {sz.cx / 2, sz.cy - 1, clrCaption}},
                 "no style");
    // The caption text is drawn in the caption text colour, centred in the band.
    int nText = 0;
    // Searches the middle half of the band below the top border, where a centred title must lie.
    // Only pixels of exactly the text colour count, so the blended edges of smoothed letters are
    // passed over, and one full pixel is enough.
    for (int y = 4; y < H; y++) {
        for (int x = sz.cx / 4; x < sz.cx * 3 / 4; x++)
            nText += dib.At(x, y) == ::GetSysColor(COLOR_CAPTIONTEXT) ? 1 : 0;
    }
    EXPECT_GT(nText, 0);
}

// When a ribbon bar takes over the caption, the frame paints only a rim around it and then calls
// the ribbon painter once to draw on top.
TEST_F(CXTPRibbonOffice2007FrameThemeTest, BesideARibbonCaptionOnlyTheEdgesAndTheOverlayDraw)
{
    CXTPPaintManager::PAINTER_CLASS ribbon;
    // The painter object only has to be non-null. The callbacks below ignore it and note their
    // other arguments.
    ribbon.pfnCreate = [](CXTPPaintManager*) -> void* { return &g_nRibbonPainter; };
    ribbon.pfnDrawFrameOverlay = [](void*, CDC* pDC, CXTPCommandBar* pBar) {
        g_overlay.nCount++;
        g_overlay.hDC = pDC->GetSafeHdc();
        g_overlay.pBar = pBar;
    };
    CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterRibbon, ribbon);

    // The hook is off while the bar is added and is then switched on again, so the pointer to it
    // has to be fetched anew. The frame painter is still the one that the theme keeps.
    m_frame.Bars()->SetFrameHook(FALSE);
    CXTPToolBar* pBar = m_frame.Bars()->Add(L"Caption", CXTPCommandBar::xtpBarTop, RUNTIME_CLASS(TestCaptionBar));
    ASSERT_NE(nullptr, pBar);
    m_frame.Bars()->SetFrameHook(TRUE);
    m_pHook = m_frame.Bars()->GetFrameHook();
    ASSERT_NE(nullptr, m_pHook);
    // Follows from the bar's answer to IsRibbonBar. With a visible caption the frame would fill
    // the whole band and the expectations below would not hold.
    ASSERT_FALSE(m_pHook->IsCaptionVisible());
    LoadStyle(L"RESFRAME.INI");
    SetActive(TRUE);

    const CSize sz = WindowSize();
    const int R = sz.cx;
    const int H = m_pHook->GetCaptionHeight();
    ASSERT_EQ(4, ClientLeft());
    TestDib dib(R, sz.cy);
    g_overlay = OverlayCalls(); // the frame's own painting calls it as well
    Draw(dib);
    // The band's left and right edges are the border's width of their images, the top the
    // border's height of the centre image; the ribbon's caption between them stays untouched.
    ExpectPixels(dib,
                 {{0, H / 2, kTopLeft[0]},
                  {3, H - 1, kTopLeft[0]},
                  {R - 1, H / 2, kTopRight[0]},
                  {R - 4, H - 1, kTopRight[0]},
                  {4, 0, kTopCenter[0]},
                  {R / 2, 3, kTopCenter[0]},
                  {R - 5, 3, kTopCenter[0]},
                  {4, 4, kUntouched},
                  {R / 2, H / 2, kUntouched},
                  {R - 5, H - 1, kUntouched},
                  {0, H + 10, kActive[0]}},
                 "ribbon caption");
    EXPECT_EQ(1, g_overlay.nCount);
    // The overlay must go to the same DC as the frame, so that both land in one picture.
    EXPECT_EQ(dib.dc, g_overlay.hDC);
    EXPECT_EQ(pBar, g_overlay.pBar);

    // The registration holds for the whole process, so it is replaced by an empty one at the end.
    // The hook and the theme are let go first, so the frame no longer paints through the class
    // when that happens.
    m_frame.Bars()->SetFrameHook(FALSE);
    m_frame.Bars()->SetPaintManager(nullptr);
    CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterRibbon, CXTPPaintManager::PAINTER_CLASS());
}
