/*
 * Exercises the docking paint manager through the default theme: colour table, fonts and heights,
 * caption buttons, text and icons, splitters, auto-hide panels and side panel captions. Settings
 * are changed on a fresh manager, RefreshMetrics is called where derived values must follow, and
 * the drawing methods paint into a canvas whose pixels are read back. Many expected colours come
 * from the manager's own table, so they follow the system colour scheme. Several methods change
 * the rectangle, text or LOGFONT handed to them, and the tests check that returned state too. Real
 * windows appear where a method needs a parent, a message loop or a docked pane.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWindowDC.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

using pane_theme_test::kBack;
using pane_theme_test::ScaleX;
using pane_theme_test::ScaleY;

namespace {

using PaintManager = pane_theme_test::Theme<CXTPDockingPaneDefaultTheme>;

// The shared canvas, readable as one list of pixels.
struct Canvas : pane_theme_test::Canvas
{
    using pane_theme_test::Canvas::Canvas;
    // Row by row from the top, so two canvases of equal size match when their lists are equal and
    // one comparison covers the entire picture.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < dib.height; y++)
            for (int x = 0; x < dib.width; x++)
                v.push_back(dib.At(x, y));
        return v;
    }
};

// Asks GDI for the font's description, so the tests see what was really created and not the values
// handed to the paint manager.
LOGFONT LogFontOf(CFont* pFont)
{
    LOGFONT lf = {};
    ::GetObjectW(pFont->GetSafeHandle(), sizeof(lf), &lf);
    return lf;
}

// Measures a space in the given font on the screen device, as the expected basis for caption and
// tab strip heights. The old font is selected back before the new one is deleted, because a font
// must not be deleted while it is selected into a device context.
int SpaceHeightOf(const LOGFONT& lf)
{
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE sz = {};
    ::GetTextExtentPoint32W(hDC, L" ", 1, &sz);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    ::DeleteObject(hFont);
    return sz.cy;
}

} // namespace

TEST(CXTPDockingPanePaintManagerTest, ColourTable)
{
    PaintManager pm;
    CXTPColorManager* pColors = DAVGetColorManager();
    struct Case
    {
        int nIndex;
        COLORREF clr;
    };
    // Indexes 0 to 62 go to the table; from 63 on the number itself is taken as the colour. Red is
    // the low byte of a COLORREF, so 63 is RGB(63, 0, 0), and 0x123456 comes back unchanged.
    const Case cases[] = {
        {0, pColors->GetColor(0)},
        {COLOR_BTNFACE, ::GetSysColor(COLOR_BTNFACE)},
        {COLOR_GRAYTEXT, ::GetSysColor(COLOR_GRAYTEXT)},
        {62, pColors->GetColor(62)},
        {63, RGB(63, 0, 0)},
        {0x123456, 0x123456},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nIndex);
        EXPECT_EQ(k.clr, pm->GetColor(k.nIndex));
    }

    // 5 and 62 are inside the table, 63 and -1 just outside it. Storing to 63 must have no effect,
    // so GetColor(63) still returns the number as a colour.
    const int indexes[] = {5, 62, 63, -1};
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
    pm->SetColors(4, indexes, colours);
    EXPECT_EQ(RGB(1, 2, 3), pm->GetColor(5));
    EXPECT_EQ(RGB(4, 5, 6), pm->GetColor(62));
    EXPECT_EQ(RGB(63, 0, 0), pm->GetColor(63));

    // A refresh takes the table again and sets the standard colours.
    pm->m_clrSplitterFaceColor.SetCustomValue(RGB(9, 9, 9));
    // The refresh throws away the value set for entry 5, while the custom splitter colour wins
    // over the standard one written beneath it.
    pm->RefreshMetrics();
    EXPECT_EQ(pColors->GetColor(5), pm->GetColor(5));
    EXPECT_EQ(RGB(9, 9, 9), static_cast<COLORREF>(pm->m_clrSplitterFaceColor));
    EXPECT_EQ(pColors->GetColor(COLOR_BTNFACE), pm->m_clrSplitterFaceColor.GetStandardColor());
    EXPECT_EQ(pColors->GetColor(COLOR_BTNSHADOW), static_cast<COLORREF>(pm->m_clrSplitterShadowColor));
    EXPECT_EQ(pColors->GetColor(COLOR_GRAYTEXT), static_cast<COLORREF>(pm->m_clrDisabledCaptionTextColor));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrFirst));
    EXPECT_EQ(CXTPColorManager::MixColors(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOW), 205),
              static_cast<COLORREF>(pm->m_clrSplitterGradient.clrSecond));
    // The default theme's caption colours.
    EXPECT_EQ(pColors->GetColor(COLOR_ACTIVECAPTION), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
    EXPECT_EQ(pColors->GetColor(COLOR_INACTIVECAPTION),
              static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
    EXPECT_EQ(pColors->GetColor(COLOR_CAPTIONTEXT), static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
    EXPECT_EQ(pColors->GetColor(COLOR_INACTIVECAPTIONTEXT), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
}

TEST(CXTPDockingPanePaintManagerTest, DefaultsAndOwnedTabPaintManagers)
{
    PaintManager pm;
    EXPECT_EQ(ScaleX(4), pm->m_nSplitterSize);
    EXPECT_EQ(ScaleX(5), pm->m_nCaptionSpacing);
    EXPECT_EQ(CRect(0, ScaleY(2), 0, ScaleY(1)), pm->m_rcCaptionMargins);
    EXPECT_EQ(7, pm->m_nSystemTheme);
    EXPECT_EQ(0, pm->m_nCaptionButtonStyle);
    EXPECT_TRUE(pm->m_bShowCaption);
    EXPECT_FALSE(pm->m_bAlwaysShowTabs);

    struct Case
    {
        const char* name;
        CXTPTabPaintManager* pTabs;
        int nLayout, nPosition, nFrame, nToolTips;
        BOOL bReverse, bFill;
    };
    const Case cases[] = {
        {"pane tabs", pm->GetTabPaintManager(), 1, 2, 1, 1, FALSE, TRUE},
        {"panel tabs", pm->GetPanelPaintManager(), 3, 0, 2, 2, TRUE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.nLayout, k.pTabs->GetLayout());
        EXPECT_EQ(k.nPosition, k.pTabs->GetPosition());
        EXPECT_EQ(k.nFrame, k.pTabs->m_nClientFrame);
        EXPECT_EQ(k.nToolTips, k.pTabs->m_nToolTipMode);
        EXPECT_FALSE(k.pTabs->m_bBoldSelected);
        EXPECT_EQ(k.bReverse, k.pTabs->m_bReverseGradient);
        EXPECT_EQ(k.bFill, k.pTabs->m_bFillBackground);
        EXPECT_EQ(0, k.pTabs->GetAppearance());
    }

    // The strip is the space height plus ScaleY(10), but at least ScaleY(24): at 100% scaling a
    // space of 13 gives 23 and is raised to 24, one of 16 gives 26.
    const int nSpace = SpaceHeightOf(LogFontOf(pm->GetTabPaintManager()->GetFont(FALSE, FALSE)));
    EXPECT_EQ(std::max(ScaleY(24), nSpace + ScaleY(10)), pm->m_nTabStripHeight);
}

TEST(CXTPDockingPanePaintManagerTest, CaptionFontsFromTheSystem)
{
    PaintManager pm;
    const LOGFONT lfSystem = DAVGetNonClientMetrics().lfSmCaptionFont;
    const LOGFONT lf = LogFontOf(pm->GetCaptionFont());
    EXPECT_EQ(lfSystem.lfHeight, lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(0, lf.lfEscapement);

    const LOGFONT lfVertical = LogFontOf(pm->GetVerticalCaptionFont());
    // Angles are in tenths of a degree, so 2700 turns the text to run downwards.
    EXPECT_EQ(2700, lfVertical.lfEscapement);
    EXPECT_EQ(900, lfVertical.lfOrientation);
    // A negative height smaller in size than 11 is raised to -11 for the vertical font: -8 becomes
    // -11, while -12 and positive heights stay.
    EXPECT_EQ(lfSystem.lfHeight < 0 && lfSystem.lfHeight > -11 ? -11 : lfSystem.lfHeight, lfVertical.lfHeight);

    // A small font does not shrink the caption below ScaleY(13) plus the spacing: at 100% scaling
    // and spacing 5, a space of 12 gives 18 and one of 15 gives 20.
    EXPECT_EQ(std::max(ScaleY(13), SpaceHeightOf(lf)) + pm->m_nCaptionSpacing, pm->m_nCaptionHeight);

    // The flag is read when the fonts are built, so it takes effect with the next refresh.
    pm->m_bBoldCaption = FALSE;
    pm->RefreshMetrics();
    EXPECT_EQ(FW_NORMAL, LogFontOf(pm->GetCaptionFont()).lfWeight);
}

TEST(CXTPDockingPanePaintManagerTest, SmallCaptionFontAndMinimumCaptionHeight)
{
    PaintManager pm;
    LOGFONT lf = DAVGetNonClientMetrics().lfSmCaptionFont;
    lf.lfHeight = -8;
    // -8 lies under the vertical minimum of 11, so the two fonts get different heights. The
    // LOGFONT is modified in place, and a caller that needs the old values has to keep a copy.
    pm->SetCaptionFontIndirect(&lf, FALSE);
    EXPECT_EQ(-11, lf.lfHeight); // the caller's LOGFONT became the vertical one
    EXPECT_EQ(2700, lf.lfEscapement);
    EXPECT_EQ(-8, LogFontOf(pm->GetCaptionFont()).lfHeight);
    EXPECT_EQ(-11, LogFontOf(pm->GetVerticalCaptionFont()).lfHeight);
    EXPECT_EQ(ScaleY(13) + pm->m_nCaptionSpacing, pm->m_nCaptionHeight);

    // Without the system-font flag a refresh keeps the font.
    pm->RefreshMetrics();
    EXPECT_EQ(-8, LogFontOf(pm->GetCaptionFont()).lfHeight);
    // A null LOGFONT changes only the flag.
    pm->SetCaptionFontIndirect(nullptr, TRUE);
    EXPECT_EQ(-8, LogFontOf(pm->GetCaptionFont()).lfHeight);
    // The system font returns here and not in the call above, because the flag is read by the
    // refresh.
    pm->RefreshMetrics();
    EXPECT_EQ(DAVGetNonClientMetrics().lfSmCaptionFont.lfHeight, LogFontOf(pm->GetCaptionFont()).lfHeight);
}

TEST(CXTPDockingPanePaintManagerTest, CaptionButtonPositions)
{
    struct Case
    {
        const char* name;
        BOOL bVertical;
        std::vector<int> hidden;
        std::vector<CRect> rects; // close, auto hide, menu
        // Room left for the text. With three buttons the left edges are 210 - 16 = 194, 194 - 2 -
        // 16 = 176 and 176 - 2 - 16 = 158, and a last gap of 2 leaves 156. Across the caption a 16
        // pixel button is centred in 20, at 5 + 2 = 7.
        int nEnd; // caption right (bottom when vertical)
    };
    // Caption (10, 5, 210, 25) or (5, 10, 25, 210); buttons of 16 with a gap of 2.
    const std::vector<Case> cases = {
        {"three", FALSE, {}, {CRect(194, 7, 210, 23), CRect(176, 7, 192, 23), CRect(158, 7, 174, 23)}, 156},
        {"two",
         FALSE,
         {CaptionButtonClose},
         {CRect(0, 0, 0, 0), CRect(194, 7, 210, 23), CRect(176, 7, 192, 23)},
         210 - 2 * 16 - 2 * 2},
        {"none",
         FALSE,
         {CaptionButtonClose, CaptionButtonAutoHide, CaptionButtonMenu},
         {CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
         210},
        {"vertical",
         TRUE,
         {CaptionButtonMenu},
         {CRect(7, 194, 23, 210), CRect(7, 176, 23, 192), CRect(0, 0, 0, 0)},
         174},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PaintManager pm;
        pm->m_nCaptionButtonStyle = CXTPDockingPanePaintManager::CaptionButtonStyle3D;
        CaptionButtonOwner owner;
        CXTPDockingPaneCaptionButton* buttons[] = {owner.AddButton(CaptionButtonClose),
                                                   owner.AddButton(CaptionButtonAutoHide),
                                                   owner.AddButton(CaptionButtonMenu)};
        // A non-empty rectangle beforehand makes the check meaningful: drawing has to reset a
        // hidden button's rectangle to empty, or the old one would still be found.
        buttons[2]->SetRect(CRect(1, 1, 2, 2));
        owner.m_hidden.insert(k.hidden.begin(), k.hidden.end());
        Canvas canvas(220, 220);
        // rc goes in as the whole caption and comes back shortened at its end; its start must stay
        // at 10.
        CRect rc = k.bVertical ? CRect(5, 10, 25, 210) : CRect(10, 5, 210, 25);
        pm->DrawCaptionButtons(canvas.DC(), owner.GetCaptionButtons(), rc, RGB(0, 0, 0), 16, 2, k.bVertical);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(k.rects[i], buttons[i]->GetRect()) << i;
        EXPECT_EQ(k.nEnd, k.bVertical ? rc.bottom : rc.right);
        EXPECT_EQ(10, k.bVertical ? rc.top : rc.left);
    }
}

TEST(CXTPDockingPanePaintManagerTest, CaptionButtonFaces)
{
    PaintManager pm;
    const CRect rc(4, 4, 20, 20);
    // Draws one button with a given style and state on a fresh canvas and returns the canvas. The
    // plain and hot states are drawn directly; for the pressed state the drawing happens inside
    // the message loop that Click runs.
    auto draw = [&](int nStyle, BOOL bHot, BOOL bPressed) {
        pm->m_nCaptionButtonStyle = nStyle;
        CaptionButtonOwner owner;
        CXTPDockingPaneCaptionButton* pButton = owner.AddButton(0); // no glyph: the face alone
        pButton->SetRect(rc);
        if (bHot)
            pButton->CheckHot(CPoint(10, 10));
        auto canvas = std::make_unique<Canvas>(24, 24);
        if (bPressed) {
            // Pressed is set only inside the click loop: the owner paints the face on
            // the loop's first repaint request (and marks pixel (0, 0) so that it
            // paints once), and a queued release ends the loop.
            CaptionTestWnd wnd;
            ::PostMessageW(wnd.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
            struct Painter : CaptionButtonOwner
            {
                void InvalidatePane() override
                {
                    if (pButton->IsPressed() && pCanvas->At(0, 0) == kBack) {
                        pPaint->DrawCaptionButton(pCanvas->DC(), pButton, RGB(0, 0, 0));
                        pCanvas->DC()->SetPixelV(0, 0, RGB(0, 0, 1));
                    }
                }
                CXTPDockingPanePaintManager* pPaint = nullptr;
                CXTPDockingPaneCaptionButton* pButton = nullptr;
                Canvas* pCanvas = nullptr;
            } painter;
            CXTPDockingPaneCaptionButton* pPressed = painter.AddButton(0);
            pPressed->SetRect(rc);
            painter.pPaint = pm.pm;
            painter.pButton = pPressed;
            painter.pCanvas = canvas.get();
            // Runs until the release posted above arrives; without that message the loop would
            // have nothing queued to end it. PumpPending then handles what is left in the queue
            // before the next picture is drawn.
            pPressed->Click(&wnd, CPoint(10, 10), TRUE);
            PumpPending();
        } else {
            pm->DrawCaptionButton(canvas->DC(), pButton, RGB(0, 0, 0));
        }
        return canvas;
    };

    struct Case
    {
        const char* name;
        int nStyle;
        BOOL bHot, bPressed;
        COLORREF clrTopLeft, clrBottomRight, clrInside;
    };
    // Hot and pressed swap the two edge colours in the 3-D style, which makes the button look
    // raised or sunken; the Office style uses one border colour and changes the face.
    const Case cases[] = {
        {"3-D plain", 1, FALSE, FALSE, kBack, kBack, kBack},
        {"3-D hot", 1, TRUE, FALSE, pm->GetColor(COLOR_BTNHIGHLIGHT), pm->GetColor(COLOR_BTNTEXT), kBack},
        {"3-D pressed", 1, FALSE, TRUE, pm->GetColor(COLOR_BTNTEXT), pm->GetColor(COLOR_BTNHIGHLIGHT), kBack},
        {"office hot", 2, TRUE, FALSE, pm->GetColor(32), pm->GetColor(32), pm->GetColor(31)},
        {"office pressed", 2, FALSE, TRUE, pm->GetColor(32), pm->GetColor(32), pm->GetColor(33)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto canvas = draw(k.nStyle, k.bHot, k.bPressed);
        EXPECT_EQ(k.clrTopLeft, canvas->At(rc.left, rc.top));
        EXPECT_EQ(k.clrBottomRight, canvas->At(rc.right - 1, rc.bottom - 1));
        EXPECT_EQ(k.clrInside, canvas->At(rc.left + 5, rc.top + 5));
    }

    // Without explorer-bar data the explorer style looks exactly like style 1.
    CXTPWinThemeWrapper explorer(FALSE);
    explorer.OpenThemeData(nullptr, L"EXPLORERBAR");
    ASSERT_FALSE(explorer.IsAppThemeReady());
    // 0 is plain, 1 hot and 2 pressed. Whole pictures can be compared because the mark at (0, 0)
    // is present on both sides in the pressed state.
    for (int nState = 0; nState < 3; nState++) {
        SCOPED_TRACE(nState);
        EXPECT_EQ(draw(1, nState == 1, nState == 2)->Pixels(), draw(3, nState == 1, nState == 2)->Pixels());
        // The window style draws only the close button natively; the rest look like style 1.
        EXPECT_EQ(draw(1, nState == 1, nState == 2)->Pixels(), draw(6, nState == 1, nState == 2)->Pixels());
    }

    // Button and toolbar styles draw part 1 of their visual style while hot (2) or pressed (3), nothing otherwise.
    struct Themed
    {
        int nStyle;
        LPCWSTR lpszClass;
    };
    const Themed themed[] = {{4, L"BUTTON"}, {5, L"TOOLBAR"}};
    for (const Themed& t : themed) {
        SCOPED_TRACE(t.nStyle);
        CXTPWinThemeWrapper theme(FALSE);
        theme.OpenThemeData(nullptr, t.lpszClass);
        // With no visual style data for the class the button falls back to style 1, so the native
        // comparison is left out.
        if (!theme.IsAppThemeReady()) {
            EXPECT_EQ(draw(1, TRUE, FALSE)->Pixels(), draw(t.nStyle, TRUE, FALSE)->Pixels());
            continue;
        }
        EXPECT_EQ(Canvas(24, 24).Pixels(), draw(t.nStyle, FALSE, FALSE)->Pixels());
        for (int nState = 2; nState <= 3; nState++) {
            Canvas expected(24, 24);
            theme.DrawThemeBackground(expected.DC()->GetSafeHdc(), 1, nState, rc, nullptr);
            if (nState == 3)
                expected.DC()->SetPixelV(0, 0, RGB(0, 0, 1)); // the pressed painter's mark
            EXPECT_EQ(expected.Pixels(), draw(t.nStyle, nState == 2, nState == 3)->Pixels()) << nState;
        }
    }
}

TEST(CXTPDockingPanePaintManagerTest, AutoHidePanelEdges)
{
    PaintManager pm;
    struct Case
    {
        int nSide;
        // Sides 0 and 2 have a text-colour line on the last column or row and a shadow line before
        // it; 1 and 3 have a highlight line one pixel in from the near edge. An unknown side such
        // as 7 gets the plain fill of entry 51.
        std::vector<std::pair<CPoint, int>> points; // point, colour index
    };
    // Panel (0, 0, 30, 30).
    const std::vector<Case> cases = {
        {0, {{CPoint(29, 10), COLOR_BTNTEXT}, {CPoint(28, 0), COLOR_BTNSHADOW}, {CPoint(27, 29), 51}}},
        {1, {{CPoint(1, 10), COLOR_BTNHIGHLIGHT}, {CPoint(0, 10), 51}, {CPoint(29, 29), 51}}},
        {2, {{CPoint(10, 29), COLOR_BTNTEXT}, {CPoint(0, 28), COLOR_BTNSHADOW}, {CPoint(29, 27), 51}}},
        {3, {{CPoint(10, 1), COLOR_BTNHIGHLIGHT}, {CPoint(10, 0), 51}, {CPoint(29, 29), 51}}},
        {7, {{CPoint(1, 1), 51}, {CPoint(29, 29), 51}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nSide);
        Canvas canvas(30, 30);
        pm->DrawAutoHidePanel(canvas.DC(), CRect(0, 0, 30, 30), k.nSide);
        for (const auto& p : k.points)
            EXPECT_EQ(pm->GetColor(p.second), canvas.At(p.first.x, p.first.y)) << p.first.x << "," << p.first.y;
    }
}

TEST(CXTPDockingPanePaintManagerTest, CaptionTextTrimming)
{
    PaintManager pm;
    Canvas canvas(10, 10);
    CDC* pDC = canvas.DC();
    CXTPFontDC font(pDC, pm->GetCaptionFont());
    const CString strTitle(L"Properties of the selected object");
    const int nFull = pDC->GetTextExtent(strTitle).cx;
    const int nDots = pDC->GetTextExtent(CString(L"...")).cx;

    struct Case
    {
        int nWidth;
        bool bChanged;
    };
    // Text is trimmed at widths between that of the dots and the full width. At the full width it
    // fits, and at the dots' width or less there is no room for a character beside them, so the
    // text stays whole.
    const Case cases[] = {{nFull, false},    {nFull + 10, false}, {nDots, false},   {nDots - 1, false},
                          {nFull - 1, true}, {nFull / 2, true},   {nDots + 1, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nWidth);
        CString str = strTitle;
        pm->TrimCaptionText(pDC, str, k.nWidth);
        if (!k.bChanged) {
            EXPECT_EQ(strTitle, str);
            continue;
        }
        ASSERT_GT(str.GetLength(), 3);
        EXPECT_EQ(CString(L"..."), str.Right(3));
        const CString strPrefix = str.Left(str.GetLength() - 3);
        EXPECT_EQ(strTitle.Left(strPrefix.GetLength()), strPrefix);
        // The longest prefix narrower than the room left beside the dots (at least one character).
        const int nRoom = k.nWidth - nDots;
        // A single character is kept even when it is wider than the room, so the upper limit
        // applies to longer prefixes.
        if (strPrefix.GetLength() > 1) {
            EXPECT_LE(pDC->GetTextExtent(strPrefix).cx, nRoom);
        }
        // One more character would reach or pass the room, which shows that the prefix was not cut
        // shorter than needed.
        EXPECT_GE(pDC->GetTextExtent(strTitle.Left(strPrefix.GetLength() + 1)).cx, nRoom);
    }
}

TEST(CXTPDockingPanePaintManagerTest, CaptionTextDrawing)
{
    PaintManager pm;
    const CString strTitle(L"Timeline");
    struct Case
    {
        const char* name;
        BOOL bVertical;
        CRect rc;
    };
    const Case cases[] = {
        {"horizontal", FALSE, CRect(10, 10, 190, 30)},
        {"vertical", TRUE, CRect(10, 10, 30, 190)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas canvas(200, 200);
        // A colour unlike the canvas background lets the loop below tell text pixels from
        // untouched ones.
        canvas.DC()->SetTextColor(RGB(200, 0, 0));
        const int nWidth = pm->DrawCaptionText(canvas.DC(), strTitle, k.rc, k.bVertical, TRUE);
        int nInside = 0;
        int nOutside = 0;
        for (int y = 0; y < 200; y++) {
            for (int x = 0; x < 200; x++) {
                if (canvas.At(x, y) != kBack)
                    (k.rc.PtInRect(CPoint(x, y)) ? nInside : nOutside)++;
            }
        }
        EXPECT_GT(nInside, 20);
        EXPECT_EQ(0, nOutside);
        EXPECT_GT(nWidth, 0);
        EXPECT_EQ(0, pm->DrawCaptionText(canvas.DC(), strTitle, k.rc, k.bVertical, FALSE));
        EXPECT_EQ(0, pm->DrawCaptionText(canvas.DC(), CString(), k.rc, k.bVertical, TRUE));
    }
}

namespace {

// A bar window of a test parent, drawn by the tests.
class TestSplitter : public CXTPDockingPaneSplitterWnd
{
public:
    // The window is created first and then moved to the requested rectangle, because DrawSplitter
    // is handed the bar and no rectangle of its own.
    TestSplitter(CWnd* pParent, BOOL bHorizontalBar, CRect rc)
    {
        m_bHorizontalBar = bHorizontalBar;
        CreateBarWindow(pParent);
        SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ~TestSplitter() override { DestroyWindow(); }
};

} // namespace

TEST(CXTPDockingPanePaintManagerTest, SplitterStyles)
{
    PaintManager pm;
    CaptionTestWnd parent;
    // Custom face and shadow colours help to tell these two from the table entries in the cases,
    // which follow the system scheme.
    const COLORREF clrFace = RGB(200, 200, 190);
    const COLORREF clrShadow = RGB(20, 30, 40);
    pm->m_clrSplitterFaceColor.SetCustomValue(clrFace);
    pm->m_clrSplitterShadowColor.SetCustomValue(clrShadow);

    struct Point
    {
        int x, y;
        COLORREF clr;
    };
    struct Case
    {
        const char* name;
        // Bit flags: 0x1 is 3-D, 0x2 flat, 0x100 a grip of lines and 0x200 dots. When 0x1 and 0x2
        // are both set, 0x1 decides.
        UINT nStyle;
        BOOL bHorizontal;
        // The grip lines run from 50 to 60 along the bar at offsets 2 and 4, so 49, 61 and the gap
        // at offset 3 must show the face. The dots begin at 50 - 32 = 18 and one lies at 78, while
        // 82 is past the end.
        std::vector<Point> points;
    };
    // The flat style's inner face is probed at half the splitter size, 2 at 100% scaling, which is
    // clear of the lines at offsets 0, 1 and 5.
    const int h = pm->m_nSplitterSize / 2;
    // Bars of 100 by 6 (horizontal) or 6 by 100 (vertical).
    const std::vector<Case> cases = {
        {"plain", 0, TRUE, {{0, 0, clrFace}, {99, 5, clrFace}}},
        {"3-D horizontal",
         0x1,
         TRUE,
         {{50, 0, pm->GetColor(20)}, {50, 2, clrFace}, {50, 4, pm->GetColor(52)}, {50, 5, pm->GetColor(18)}}},
        {"3-D vertical",
         0x1,
         FALSE,
         {{0, 50, pm->GetColor(20)}, {2, 50, clrFace}, {4, 50, pm->GetColor(52)}, {5, 50, pm->GetColor(18)}}},
        {"3-D wins over flat", 0x3, TRUE, {{50, 0, pm->GetColor(20)}, {50, 5, pm->GetColor(18)}}},
        {"flat horizontal",
         0x2,
         TRUE,
         {{50, 0, pm->GetColor(21)}, {50, 1, pm->GetColor(5)}, {50, h, clrFace}, {50, 5, pm->GetColor(21)}}},
        {"flat vertical",
         0x2,
         FALSE,
         {{0, 50, pm->GetColor(21)}, {1, 50, pm->GetColor(5)}, {h, 50, clrFace}, {5, 50, pm->GetColor(21)}}},
        {"grip horizontal",
         0x100,
         TRUE,
         {{50, 2, clrShadow}, {60, 4, clrShadow}, {49, 2, clrFace}, {61, 2, clrFace}, {55, 3, clrFace}}},
        {"grip vertical",
         0x100,
         FALSE,
         {{2, 50, clrShadow}, {4, 60, clrShadow}, {2, 49, clrFace}, {2, 61, clrFace}, {3, 55, clrFace}}},
        {"dots horizontal",
         0x200,
         TRUE,
         {{50 - 32, 2, clrShadow}, {50 - 32 + 2, 4, pm->GetColor(20)}, {50 + 28, 2, clrShadow}, {50 + 32, 2, clrFace}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pm->m_nSplitterStyle = k.nStyle;
        const CRect rcBar = k.bHorizontal ? CRect(0, 0, 100, 6) : CRect(0, 0, 6, 100);
        TestSplitter bar(&parent, k.bHorizontal, rcBar);
        Canvas canvas(rcBar.Width(), rcBar.Height());
        pm->DrawSplitter(canvas.DC(), &bar);
        for (const Point& p : k.points)
            EXPECT_EQ(p.clr, canvas.At(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST(CXTPDockingPanePaintManagerTest, SplitterGradientRunsOnAcrossBars)
{
    PaintManager pm;
    CaptionTestWnd parent;
    CRect rcParent;
    // The gradient spans the parent's whole window, frame included, so the client top has to be
    // converted to window coordinates below.
    parent.GetWindowRect(&rcParent);
    const COLORREF clrFirst = RGB(0, 0, 0);
    const COLORREF clrSecond = RGB(0, 0, 200);
    pm->m_clrSplitterGradient.SetStandardValue(clrFirst, clrSecond, 0.5f);
    pm->m_nSplitterStyle = 0x8; // vertical gradient over the parent's height

    // Two bars stacked in the parent's client area: the lower one continues.
    POINT ptClient = {0, 0};
    ::ClientToScreen(parent.GetSafeHwnd(), &ptClient);
    const int nTopInParent = ptClient.y - rcParent.top; // client top in window coordinates
    TestSplitter upper(&parent, FALSE, CRect(10, 0, 16, 40));
    TestSplitter lower(&parent, FALSE, CRect(10, 40, 16, 80));
    Canvas a(6, 40);
    Canvas b(6, 40);
    pm->DrawSplitter(a.DC(), &upper);
    pm->DrawSplitter(b.DC(), &lower);

    // Blue at a client row, by linear interpolation over the window height. With a client top of
    // 30 and a height of 300, row 0 gives 30 / 300 * 200 = 20 and row 40 gives 70 / 300 * 200,
    // about 47.
    auto expected = [&](int yClient) {
        const double t = static_cast<double>(nTopInParent + yClient) / rcParent.Height();
        return GetBValue(clrFirst) + t * (GetBValue(clrSecond) - GetBValue(clrFirst));
    };
    EXPECT_NEAR(expected(0), GetBValue(a.At(3, 0)), 6);
    EXPECT_NEAR(expected(39), GetBValue(a.At(3, 39)), 6);
    EXPECT_NEAR(expected(40), GetBValue(b.At(3, 0)), 6);
    // At the seam the end of the upper bar and the start of the lower one must agree; a gradient
    // restarted for the second bar would jump back here.
    EXPECT_NEAR(GetBValue(a.At(3, 39)), GetBValue(b.At(3, 0)), 6);
    EXPECT_GT(GetBValue(b.At(3, 39)), GetBValue(a.At(3, 0)));

    // Without a reference window nothing is drawn.
    Canvas c(6, 40);
    CXTPDockingPanePaintManager::DrawWindowGradient(c.DC(), CRect(0, 0, 6, 40), &upper, nullptr,
                                                    pm->m_clrSplitterGradient, FALSE);
    EXPECT_EQ(kBack, c.At(3, 20));
}

TEST(CXTPDockingPanePaintManagerTest, SystemThemeSelector)
{
    PaintManager pm;
    CXTPColorManager* pColors = DAVGetColorManager();
    struct Case
    {
        int nSetting;
        int nExpected;
    };
    // 7 follows the colour manager, giving 0 while theme colours are disabled; 6 asks for the
    // detected theme; plain theme numbers such as 3 and 0 are returned as they are.
    const Case cases[] = {
        {7, pColors->IsThemeColorsDisabled() ? 0 : pColors->GetCurrentSystemTheme()},
        {6, pColors->GetDetectedSystemTheme()},
        {3, 3},
        {0, 0},
    };
    for (const Case& k : cases) {
        pm->m_nSystemTheme = k.nSetting;
        EXPECT_EQ(k.nExpected, pm->GetCurrentSystemTheme()) << k.nSetting;
    }
}

TEST(CXTPDockingPanePaintManagerTest, CaptionIcons)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    // A solid red icon for the pane's id.
    std::vector<DWORD> colour(16 * 16, 0xFFFF0000);
    HBITMAP hColour = ::CreateBitmap(16, 16, 1, 32, colour.data());
    // 16 one-bit pixels fill 2 bytes, so 16 rows need 32; zero bits mark the pixels as opaque.
    std::vector<BYTE> mask(16 * 2, 0);
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, mask.data());
    ICONINFO ii = {TRUE, 0, 0, hMask, hColour};
    // CreateIconIndirect copies both bitmaps, so they can be deleted right after it.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColour);
    ::DeleteObject(hMask);
    site.m_manager.GetImageManager()->SetIcon(CXTPImageManagerIconImage(hIcon, FALSE), 100, CSize(16, 16));

    PaintManager pm;
    const int cx = pm->GetTabPaintManager()->m_szIcon.cx;
    struct Case
    {
        const char* name;
        BOOL bShow;
        BOOL bVertical;
        int nEnabled;
        // When an icon is drawn the rectangle moves on by its size plus 3, leaving the rest for
        // the title: with cx of 16, (0, 0, 100, 20) becomes (19, 0, 100, 20) and the icon's top is
        // at 10 - 8 = 2. If the caption is one pixel narrower than the icon, nothing is drawn and
        // the rectangle stays.
        CRect rc, rcAfter;
        CPoint ptIcon;
        // A disabled pane still gives up the space for its icon, but the icon is no longer pure
        // red.
        BOOL bRed;
    };
    const Case cases[] = {
        {"off", FALSE, FALSE, 3, CRect(0, 0, 100, 20), CRect(0, 0, 100, 20), CPoint(2, 4), FALSE},
        {"horizontal", TRUE, FALSE, 3, CRect(0, 0, 100, 20), CRect(cx + 3, 0, 100, 20), CPoint(0, 10 - cx / 2), TRUE},
        {"too narrow", TRUE, FALSE, 3, CRect(0, 0, cx - 1, 20), CRect(0, 0, cx - 1, 20), CPoint(0, 10 - cx / 2), FALSE},
        {"vertical", TRUE, TRUE, 3, CRect(0, 0, 20, 100), CRect(0, cx + 3, 20, 100), CPoint(10 - cx / 2, 0), TRUE},
        {"disabled", TRUE, FALSE, 2, CRect(0, 0, 100, 20), CRect(cx + 3, 0, 100, 20), CPoint(0, 10 - cx / 2), FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pm->m_bShowCaptionIcons = k.bShow;
        pPane->SetEnabled(k.nEnabled);
        Canvas canvas(120, 120);
        CRect rc = k.rc;
        pm->DrawCaptionIcon(canvas.DC(), pContainer, rc, k.bVertical);
        EXPECT_EQ(k.rcAfter, rc);
        const COLORREF clr = canvas.At(k.ptIcon.x + cx / 2, k.ptIcon.y + cx / 2);
        EXPECT_EQ(k.bRed, clr == RGB(255, 0, 0)) << std::hex << clr;
    }
    pPane->SetEnabled(3);
    // A node without a pane draws nothing.
    CaptionButtonOwner owner;
    Canvas canvas(40, 40);
    CRect rc(0, 0, 40, 20);
    pm->DrawCaptionIcon(canvas.DC(), &owner, rc, FALSE);
    EXPECT_EQ(CRect(0, 0, 40, 20), rc);
}

TEST(CXTPDockingPanePaintManagerTest, SidePanelCaptionBands)
{
    DockedPaneSite site;
    PaintManager pm;
    const int h = pm->m_nCaptionHeight;
    struct Case
    {
        int nSide;
        // From the client rectangle shrunk by 1: the band; from the client
        // rectangle shrunk by 3: the rest after the caption.
        CRect (*band)(CRect, int);
        // For a client area of 140 by 120 and h of 18 at 100% scaling, a left caption gives the
        // band (1, 1, 19, 119) and the rest (21, 3, 137, 117).
        CRect (*rest)(CRect, int);
    };
    const Case cases[] = {
        {DockSideLeft, [](CRect rc, int n) { return CRect(rc.left, rc.top, rc.left + n, rc.bottom); },
         [](CRect rc, int n) { return CRect(rc.left + n, rc.top, rc.right, rc.bottom); }},
        {DockSideRight, [](CRect rc, int n) { return CRect(rc.right - n, rc.top, rc.right, rc.bottom); },
         [](CRect rc, int n) { return CRect(rc.left, rc.top, rc.right - n, rc.bottom); }},
        {DockSideTop, [](CRect rc, int n) { return CRect(rc.left, rc.top, rc.right, rc.top + n); },
         [](CRect rc, int n) { return CRect(rc.left, rc.top + n, rc.right, rc.bottom); }},
        {DockSideBottom, [](CRect rc, int n) { return CRect(rc.left, rc.bottom - n, rc.right, rc.bottom); },
         [](CRect rc, int n) { return CRect(rc.left, rc.top, rc.right, rc.bottom - n); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nSide);
        CXTPDockingPane* pPane = site.m_manager.CreatePane(200 + k.nSide, CRect(0, 0, 120, 100), DockSideLeft);
        CXTPDockingPaneSidePanel* pPanel = site.m_manager.DockSidePanel(pPane, k.nSide, CRect(10, 10, 150, 130));
        ASSERT_NE(nullptr, pPanel);
        site.Settle();
        // A window and a non-empty client area are needed; otherwise the rectangle checks below
        // would say nothing about a visible panel.
        ASSERT_NE(nullptr, pPanel->GetSafeHwnd());
        const CRect rcClient = CXTPClientRect(pPanel);
        ASSERT_FALSE(rcClient.IsRectEmpty());
        CRect rcInner = rcClient;
        rcInner.DeflateRect(1, 1);
        EXPECT_EQ(k.band(rcInner, h), pm->GetSidePanelCaptionRect(pPanel));
        CRect rc = rcClient;
        pm->AdjustSidePanelClientRect(pPanel, rc);
        // The two margins differ: the band starts 1 unscaled pixel in, while the content is shrunk
        // by a scaled 3 before the caption height is taken off.
        CRect rcShrunk = rcClient;
        rcShrunk.DeflateRect(ScaleX(3), ScaleY(3));
        EXPECT_EQ(k.rest(rcShrunk, h), rc);
        EXPECT_EQ(pPane, CXTPDockingPanePaintManager::GetSelectedPane(pPanel));
    }
}
