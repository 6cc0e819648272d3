#include <gtest/gtest.h>

#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/ribbon/GdiPlusStartupScope.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonOffice2013Theme.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabColorSet.h"
#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"

// The Office 2013 themes hold the ribbon painter the ribbon library makes
// for them from the start, and hand it the caption picture.
TEST(CXTPRibbonOffice2013ThemeTest, Office2013ThemesHoldTheirRibbonPainter)
{
    DAVRegisterRibbonClasses();
    CXTPCommandBars commandBars;
    for (int nThemeId : {12, 17}) {
        auto* pTheme = dynamic_cast<CXTPCommandBarsOffice2013Theme*>(CXTPPaintManager::CreateThemeById(nThemeId));
        ASSERT_NE(nullptr, pTheme) << nThemeId;
        auto* pRibbon = dynamic_cast<CXTPRibbonOffice2013Theme*>(pTheme->GetRibbonPainter());
        ASSERT_NE(nullptr, pRibbon) << nThemeId;
        EXPECT_EQ(pTheme, pRibbon->GetPaintManager());
        pTheme->RefreshMetrics();
        EXPECT_EQ(pRibbon, pTheme->GetRibbonPainter());

        EXPECT_TRUE(pTheme->SetRibbonBackgroundImage(&commandBars, 3));
        EXPECT_EQ(3, pRibbon->GetRibbonBackgroundImage());
        EXPECT_FALSE(pTheme->SetRibbonBackgroundImage(nullptr, 4));
        EXPECT_EQ(3, pRibbon->GetRibbonBackgroundImage());
        pTheme->InternalRelease();
    }
}

// With a ribbon painter of another kind the picture is refused.
TEST(CXTPRibbonOffice2013ThemeTest, RibbonPainterOfAnotherKindRefusesThePicture)
{
    DAVRegisterRibbonClasses();
    CXTPCommandBarsModernUITheme::RegisterRibbonPainter(
        CXTPCommandBarsModernUITheme::xtpRibbonOffice2013, [](CXTPPaintManager* pOwner) -> void* {
            return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonThemeOffice2007System(pOwner));
        });
    auto* pTheme = dynamic_cast<CXTPCommandBarsOffice2013Theme*>(CXTPPaintManager::CreateThemeById(12));
    DAVRegisterRibbonClasses();
    ASSERT_NE(nullptr, pTheme);
    ASSERT_NE(nullptr, pTheme->GetRibbonPainter());
    CXTPCommandBars commandBars;
    EXPECT_FALSE(pTheme->SetRibbonBackgroundImage(&commandBars, 3));
    pTheme->InternalRelease();
}

namespace {

// The test style "R2013": ribbon colours RGB(200 + entry, 10, 1), context
// colours RGB(100 + code, 30, 1 border / 2 back) with text RGB(code, 0, 250)
// and a light "None" back, parts RGB(150, n, 9).
constexpr COLORREF kTabBackInactiveState = RGB(209, 10, 1);
constexpr COLORREF kTabBackInactive = RGB(210, 10, 1);
constexpr COLORREF kTabBackHighlighted = RGB(211, 10, 1);
constexpr COLORREF kRibbonFace = RGB(201, 10, 1);
constexpr COLORREF kRibbonInactiveFace = RGB(203, 10, 1);
constexpr COLORREF kInactiveFaceState = RGB(204, 10, 1);
constexpr COLORREF kNoneBack = RGB(240, 240, 240);
constexpr COLORREF kGroupRectBrush = RGB(120, 40, 5);

constexpr COLORREF ContextBorder(int nCode)
{
    return RGB(100 + nCode, 30, 1);
}
constexpr COLORREF ContextBack(int nCode)
{
    return nCode == 0 ? kNoneBack : RGB(100 + nCode, 30, 2);
}
constexpr COLORREF Part(int n)
{
    return RGB(150, n, 9);
}

// The Office 2013 command-bar theme installed as the program does, under
// a test style (or none), with its ribbon painter; a frame with a ribbon.
class Office2013RibbonTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    void SetUp() override
    {
        TestStyleModule::Unload();
        ASSERT_NE(nullptr, m_style.GetHandle());
        ASSERT_NE(nullptr, m_scope.Ribbon());
    }
    void TearDown() override
    {
        m_scope.Frame()->GetCommandBars()->SetFrameHook(FALSE);
        CXTPPaintManager::SetTheme(2);
        TestStyleModule::Unload();
    }

    // lpszIni null: no style INI.
    CXTPRibbonOffice2013Theme* Install(LPCWSTR lpszIni)
    {
        if (lpszIni != nullptr) {
            EXPECT_TRUE(m_style.Load(lpszIni));
        } else {
            TestStyleModule::Unload();
        }
        auto* pTheme = InstallTheme<CXTPCommandBarsOffice2013Theme>(12);
        if (pTheme == nullptr)
            return nullptr;
        pTheme->RefreshMetrics();
        return dynamic_cast<CXTPRibbonOffice2013Theme*>(pTheme->GetRibbonPainter());
    }

    // Tabs "Home" (selected) and "Insert" laid out in a shown frame.
    void AddTabs(BOOL bHooked)
    {
        Ribbon()->AddTab(L"Home");
        Ribbon()->AddTab(L"Insert");
        m_scope.Frame()->ShowWindow(SW_SHOW);
        // Tabs track the mouse only in an active window.
        ::SetForegroundWindow(m_scope.Frame()->GetSafeHwnd());
        Ribbon()->GetCommandBars()->SetFrameHook(bHooked);
        Ribbon()->CalcDockingLayout(640,
                                    CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit);
        PumpPending();
    }

    CXTPRibbonBar* Ribbon() const { return m_scope.Ribbon(); }

    TestStyleModule m_style;
    RibbonScope m_scope{660, 400};
};

} // namespace

// The style's colours land in the painter; without a style the built-in
// ones hold, and the Office 2013 look is the style name.
TEST_F(Office2013RibbonTest, StyleColoursAndBuiltInDefaults)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    struct Case
    {
        LPCWSTR lpszIni;
        COLORREF clrFace, clrInactiveFaceState, clrOptionGlyph, clrHotBack, clrBlueBorder, clrBlueText;
        int nCaptionHeight;
    } cases[] = {
        {nullptr, RGB(243, 243, 243), RGB(222, 222, 222), RGB(119, 119, 119), RGB(255, 255, 255), RGB(43, 87, 154),
         RGB(62, 109, 181), 28},
        {L"R2013.INI", kRibbonFace, kInactiveFaceState, RGB(207, 10, 1), RGB(216, 10, 1), ContextBorder(1),
         RGB(1, 0, 250), 30},
        // Malformed colours are black, "-1" none, a malformed height 0.
        {L"R2013BAD.INI", 0, RGB(222, 222, 222), 0, RGB(255, 255, 255), COLORREF(-1), RGB(62, 109, 181), 0},
    };
    for (const Case& c : cases) {
        CXTPRibbonOffice2013Theme* pRibbon = Install(c.lpszIni);
        ASSERT_NE(nullptr, pRibbon);
        EXPECT_EQ(c.clrFace, pRibbon->m_clrRibbonFace);
        EXPECT_EQ(c.clrInactiveFaceState, pRibbon->m_clrInactiveFaceState);
        EXPECT_EQ(c.clrOptionGlyph, pRibbon->m_clrOptionGlyph);
        EXPECT_EQ(c.clrHotBack, pRibbon->m_clrHotBack);
        EXPECT_EQ(c.clrBlueBorder, pRibbon->GetContextColors(1).clrBorder);
        EXPECT_EQ(c.clrBlueText, pRibbon->GetContextColors(1).clrText);
        EXPECT_EQ(pDpi->ScaleY(c.nCaptionHeight), pRibbon->GetCaptionHeight(nullptr));
        EXPECT_STREQ(L"OFFICE2013", pRibbon->GetStyleName());
        // Codes outside the table take the colours of code 0.
        EXPECT_EQ(&pRibbon->GetContextColors(0), &pRibbon->GetContextColors(8));
        EXPECT_EQ(&pRibbon->GetContextColors(0), &pRibbon->GetContextColors(-1));
    }
}

// A normal tab text 205 lighter than the "None" back keeps the colour set's
// backstage flag; one only 43 apart clears it.
TEST_F(Office2013RibbonTest, TabTextTooCloseToTheTabRowKeepsTheSelectionUnderBackstage)
{
    const struct
    {
        LPCWSTR lpszIni;
        BOOL bHide;
    } cases[] = {{nullptr, TRUE}, {L"R2013GRAYTEXT.INI", FALSE}};
    for (const auto& c : cases) {
        CXTPRibbonOffice2013Theme* pRibbon = Install(c.lpszIni);
        ASSERT_NE(nullptr, pRibbon);
        auto* pColorSet = dynamic_cast<CXTPRibbonTabColorSet*>(pRibbon->GetTabPaintManager()->GetColorSet());
        ASSERT_NE(nullptr, pColorSet);
        EXPECT_EQ(c.bHide, pColorSet->m_bHideSelectionUnderBackstage) << (c.lpszIni ? c.lpszIni : L"none");
    }
}

// The picture name: the style and the INI name's colour word (exact style
// names only), the size word by DPI, then the picture.
TEST_F(Office2013RibbonTest, BackgroundPictureNames)
{
    const struct
    {
        LPCWSTR lpszIni;
        int nDpi;
        int nImage;
        LPCWSTR lpszName;
    } cases[] = {
        {L"R2013.INI", 96, 4, L"OFFICE2013WHITESMALLCLOUDS"},
        {L"R2013.INI", 144, 4, L"OFFICE2013WHITEMEDIUMCLOUDS"},
        {L"R2013.INI", 200, 1, L"OFFICE2013WHITEMEDIUMCALLIGRAPHY"},
        {L"R2013.INI", 201, 4, L"OFFICE2013WHITELARGECLOUDS"},
        {L"R2013LOWER.INI", 96, 4, L"SMALLCLOUDS"},
        {L"R2013DARK.INI", 96, 14, L"OFFICE2013DARKGRAYSMALLUNDERWATER"},
        {L"R2016COLORFUL.INI", 96, 4, L"OFFICE2016COLORFULSMALLCLOUDS"},
        {L"R2013.INI", 96, 15, L"OFFICE2013WHITESMALL"},
        {L"R2013.INI", 96, 0, L""},
        {nullptr, 96, 4, L""},
    };
    for (const auto& c : cases) {
        CXTPRibbonOffice2013Theme* pRibbon = Install(c.lpszIni);
        ASSERT_NE(nullptr, pRibbon);
        pRibbon->SetRibbonBackgroundImage(c.nImage);
        DpiScope dpi(c.nDpi);
        EXPECT_STREQ(c.lpszName, pRibbon->GetRibbonBackgroundImageName()) << c.nDpi;
    }
}

// The style's parts draw, and the group rectangle's part takes its fill
// from the theme brush of the style; without the style module's archive the
// parts draw nothing.
TEST_F(Office2013RibbonTest, PartsDrawWithTheThemeBrushes)
{
    const struct
    {
        LPCWSTR lpszIni;
        COLORREF clrGroups, clrTab;
    } cases[] = {{L"R2013.INI", kGroupRectBrush, Part(14)}, {nullptr, kSentinel, kSentinel}};
    for (const auto& c : cases) {
        CXTPRibbonOffice2013Theme* pRibbon = Install(c.lpszIni);
        ASSERT_NE(nullptr, pRibbon);
        ThemePicture picture(60, 40);
        pRibbon->RenderPart(&picture.m_dc, CRect(0, 0, 60, 20), CXTPRibbonMarkupTheme::xtpPartGroupRect);
        pRibbon->RenderPart(&picture.m_dc, CRect(0, 20, 60, 40), CXTPRibbonMarkupTheme::xtpPartTabSelectedFocused);
        EXPECT_EQ(c.clrGroups, picture.At(30, 10));
        EXPECT_EQ(c.clrTab, picture.At(30, 30));
    }
}

// The tab row and the unselected tabs follow the frame's activation; a
// selected tab has the plain back whatever the frame.
TEST_F(Office2013RibbonTest, TabsAndTabRowFollowTheFramesActivation)
{
    CXTPRibbonOffice2013Theme* pRibbon = Install(L"R2013.INI");
    ASSERT_NE(nullptr, pRibbon);
    AddTabs(TRUE);
    CXTPRibbonControlTab* pControlTab = Ribbon()->GetControlTab();
    CXTPRibbonTab* pHome = Ribbon()->GetTab(0);
    CXTPRibbonTab* pInsert = Ribbon()->GetTab(1);
    ASSERT_TRUE(pHome->IsSelected());
    const struct
    {
        BOOL bActive;
        BOOL bHot;
        COLORREF clrInsert, clrRow;
    } cases[] = {
        {FALSE, TRUE, kTabBackInactiveState, kInactiveFaceState},
        {FALSE, FALSE, kTabBackInactiveState, kInactiveFaceState},
        {TRUE, TRUE, kTabBackHighlighted, kRibbonInactiveFace},
        {TRUE, FALSE, kTabBackInactive, kRibbonInactiveFace},
    };
    for (const auto& c : cases) {
        m_scope.Frame()->SendMessage(WM_NCACTIVATE, c.bActive, 0);
        const CRect rcInsert = pInsert->GetRect();
        pControlTab->PerformMouseMove(Ribbon()->GetSafeHwnd(),
                                      c.bHot ? rcInsert.CenterPoint() : CPoint(rcInsert.right + 300, -50));
        ASSERT_EQ(c.bHot, pInsert->IsHighlighted());

        CRect rcClient;
        Ribbon()->GetClientRect(&rcClient);
        ThemePicture picture(rcClient.Width(), rcClient.Height());
        pRibbon->DrawRibbonTab(&picture.m_dc, pInsert);
        pRibbon->DrawRibbonTab(&picture.m_dc, pHome);
        EXPECT_EQ(c.clrInsert, picture.At(rcInsert.CenterPoint().x, rcInsert.CenterPoint().y)) << c.bActive << c.bHot;
        EXPECT_EQ(kNoneBack, picture.At(pHome->GetRect().CenterPoint().x, pHome->GetRect().CenterPoint().y));

        ThemePicture bar(rcClient.Width(), rcClient.Height());
        pRibbon->FillRibbonBar(&bar.m_dc, Ribbon());
        const int nRowTop = pRibbon->GetCaptionHeight(Ribbon());
        EXPECT_EQ(c.clrRow, bar.At(5, nRowTop + 1)) << c.bActive;
        EXPECT_EQ(kRibbonFace, bar.At(5, nRowTop + Ribbon()->GetTabsHeight() + 3));
    }
}

// Headers are flat: a border band over the back, the text in the middle,
// with GDI+ or, when it does not start, with GDI. In a 1000-pixel mirrored
// bar a header at 100 to 200 shows at 799 to 899 of the bitmap either way;
// codes outside 0 to 7 take the colours of 0.
TEST_F(Office2013RibbonTest, ContextHeadersFlatMirroredAndWithoutGdiPlus)
{
    const struct
    {
        LPCWSTR lpszIni;
        BOOL bGdiFails;
        BOOL bMirrored;
        int nColor;
        COLORREF clrBand, clrBody;
    } cases[] = {
        {L"R2013.INI", FALSE, FALSE, 3, ContextBorder(3), ContextBack(3)},
        {L"R2013.INI", TRUE, FALSE, 3, ContextBorder(3), ContextBack(3)},
        {L"R2013.INI", TRUE, TRUE, 4, ContextBorder(4), ContextBack(4)},
        {L"R2013.INI", FALSE, TRUE, 1, ContextBorder(1), ContextBack(1)},
        {L"R2013.INI", TRUE, FALSE, 9, ContextBorder(0), ContextBack(0)},
        {L"R2013.INI", FALSE, FALSE, -1, ContextBorder(0), ContextBack(0)},
        // A border of none leaves the band out.
        {L"R2013BAD.INI", FALSE, FALSE, 1, kSentinel, RGB(213, 225, 242)},
        {L"R2013BAD.INI", TRUE, FALSE, 1, kSentinel, RGB(213, 225, 242)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lpszIni << c.bGdiFails << c.bMirrored << c.nColor);
        GdiPlusStartupScope startup(c.bGdiFails);
        CXTPRibbonOffice2013Theme* pRibbon = Install(c.lpszIni);
        ASSERT_NE(nullptr, pRibbon);
        EXPECT_EQ(!c.bGdiFails, pRibbon->IsGdiPlusStarted());
        Ribbon()->MoveWindow(0, 0, 1000, 120);
        Ribbon()->ModifyStyleEx(c.bMirrored ? 0 : WS_EX_LAYOUTRTL, c.bMirrored ? WS_EX_LAYOUTRTL : 0);

        CXTPRibbonTabContextHeaders headers;
        auto* pHeader = new CXTPRibbonTabContextHeader;
        pHeader->m_strCaption = L"Tools";
        pHeader->m_nColor = c.nColor;
        pHeader->m_rcRect.SetRect(100, 0, 200, 24);
        headers.Add(pHeader);

        ThemePicture picture(1000, 30);
        if (c.bMirrored)
            ::SetLayout(picture.m_dc.GetSafeHdc(), LAYOUT_RTL);
        pRibbon->DrawContextHeaders(&picture.m_dc, Ribbon(), &headers);
        ::GdiFlush();
        // The band and the body lie 1 inside the header; the mirrored
        // drawing may be a pixel off either way, so the edges are not checked.
        const int nLeft = c.bMirrored ? 799 : 100;
        EXPECT_EQ(c.clrBand, picture.At(nLeft + 3, 1));
        EXPECT_EQ(c.clrBand, picture.At(nLeft + 96, 3));
        EXPECT_EQ(c.clrBody, picture.At(nLeft + 3, 23));
        EXPECT_EQ(c.clrBody, picture.At(nLeft + 96, 5));
        EXPECT_EQ(kSentinel, picture.At(nLeft - 2, 10));
        EXPECT_EQ(kSentinel, picture.At(nLeft + 101, 10));
        int nInked = 0;
        for (int y = 5; y < 24; y++)
            for (int x = nLeft + 3; x < nLeft + 97; x++)
                nInked += picture.At(x, y) != c.clrBody;
        EXPECT_GT(nInked, 10);
    }
}

// The caption picture keeps its aspect ratio at the right of the caption
// band and tab row; no picture is drawn without an index or an image.
TEST_F(Office2013RibbonTest, CaptionPictureSitsAtTheRight)
{
    CXTPRibbonOffice2013Theme* pRibbon = Install(L"R2013.INI");
    ASSERT_NE(nullptr, pRibbon);
    AddTabs(FALSE);
    CRect rcClient;
    Ribbon()->GetClientRect(&rcClient);
    const int nHeight = rcClient.Height() + 1 + Ribbon()->GetTabsHeight();
    // The small picture is 20 x 10.
    const int nWidth = 2 * nHeight;
    ASSERT_LT(nWidth, rcClient.Width());
    const struct
    {
        int nImage;
        COLORREF clr;
    } cases[] = {{4, RGB(140, 50, 5)}, {0, kSentinel}, {5, kSentinel}};
    for (const auto& c : cases) {
        pRibbon->SetRibbonBackgroundImage(c.nImage);
        ThemePicture picture(rcClient.Width(), rcClient.Height());
        pRibbon->DrawRibbonBackgroundImage(&picture.m_dc, Ribbon());
        EXPECT_EQ(c.clr, picture.At(rcClient.right - 2, 2)) << c.nImage;
        EXPECT_EQ(c.clr, picture.At(rcClient.right - nWidth + 2, rcClient.bottom - 2)) << c.nImage;
        EXPECT_EQ(kSentinel, picture.At(rcClient.right - nWidth - 2, 2)) << c.nImage;
    }
}

// The caption band is the active or inactive part, with the picture at the
// right; under the backstage view the two backstage parts split it at the
// menu's width and no picture shows.
TEST_F(Office2013RibbonTest, FrameCaptionPartsAndPicture)
{
    CXTPRibbonOffice2013Theme* pRibbon = Install(L"R2013.INI");
    ASSERT_NE(nullptr, pRibbon);
    AddTabs(TRUE);
    ASSERT_FALSE(Ribbon()->IsDwmFrame());
    pRibbon->SetRibbonBackgroundImage(4);
    CXTPPaintManager* pOwner = pRibbon->GetPaintManager();
    const CRect rcCaption = Ribbon()->GetCaptionRect();
    // The caption reaches over the frame's borders.
    ASSERT_GT(rcCaption.bottom, 4);
    CRect rcClient;
    Ribbon()->GetClientRect(&rcClient);
    const struct
    {
        BOOL bActive;
        BOOL bBackstage;
        COLORREF clrLeft, clrRight;
    } cases[] = {
        {TRUE, FALSE, Part(0), RGB(140, 50, 5)},
        {FALSE, FALSE, Part(1), RGB(140, 50, 5)},
        {TRUE, TRUE, Part(44), Part(45)},
    };
    for (const auto& c : cases) {
        pOwner->m_bBackstageShown = c.bBackstage;
        pOwner->m_nBackstageMenuWidth = 100;
        ThemePicture picture(rcClient.Width(), rcClient.Height());
        pRibbon->DrawFrameCaption(&picture.m_dc, Ribbon(), c.bActive);
        EXPECT_EQ(c.clrLeft, picture.At(60, rcCaption.bottom - 1)) << c.bActive << c.bBackstage;
        EXPECT_EQ(c.clrRight, picture.At(rcCaption.right - 2, 2)) << c.bActive << c.bBackstage;
    }
    pOwner->m_bBackstageShown = FALSE;
}

// Quick-access buttons above the ribbon are flat: the hot back when
// selected, the pressed back when pressed; below the ribbon they draw
// themselves.
TEST_F(Office2013RibbonTest, QuickAccessButtonsAreFlat)
{
    constexpr COLORREF kHotBack = RGB(216, 10, 1);
    constexpr COLORREF kPressedBack = RGB(217, 10, 1);
    CXTPRibbonOffice2013Theme* pRibbon = Install(L"R2013.INI");
    ASSERT_NE(nullptr, pRibbon);
    CXTPControl* pButton = Ribbon()->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 50);
    AddTabs(FALSE);
    pButton->SetRect(CRect(10, 4, 32, 26));
    const struct
    {
        BOOL bEnabled;
        int nSelected;
        BOOL bPressed;
        COLORREF clr;
    } cases[] = {
        {TRUE, 1, FALSE, kHotBack},  {TRUE, 1, TRUE, kPressedBack}, {TRUE, 0, TRUE, kPressedBack},
        {TRUE, 0, FALSE, kSentinel}, {FALSE, 1, FALSE, kSentinel},
    };
    for (const auto& c : cases) {
        pButton->SetEnabled(c.bEnabled);
        pButton->SetSelectedState(c.nSelected);
        pButton->SetPressed(c.bPressed);
        ThemePicture picture(60, 40);
        pRibbon->DrawControl(&picture.m_dc, Ribbon(), pButton);
        EXPECT_EQ(c.clr, picture.At(12, 24)) << c.nSelected << c.bPressed;
    }
    Ribbon()->SetQuickAccessBelow(TRUE);
    pButton->SetEnabled(TRUE);
    pButton->SetSelectedState(1);
    pButton->SetPressed(FALSE);
    ThemePicture below(60, 40);
    pRibbon->DrawControl(&below.m_dc, Ribbon(), pButton);
    EXPECT_NE(kHotBack, below.At(12, 24));
    pButton->SetSelectedState(0);
    Ribbon()->SetQuickAccessBelow(FALSE);
}

// With the command bars' upper-case option the header text is upper-cased:
// the wider text starts further left in the centred body.
TEST_F(Office2013RibbonTest, UpperCaseOptionWidensTheHeaderText)
{
    GdiPlusStartupScope startup(TRUE);
    CXTPRibbonOffice2013Theme* pRibbon = Install(L"R2013.INI");
    ASSERT_NE(nullptr, pRibbon);
    CXTPCommandBarsOptions* pOptions = Ribbon()->GetCommandBars()->GetCommandBarsOptions();
    int nFirstInk[2] = {};
    for (BOOL bUpper : {FALSE, TRUE}) {
        pOptions->bUpperCaseTabCaptions = bUpper;
        CXTPRibbonTabContextHeaders headers;
        auto* pHeader = new CXTPRibbonTabContextHeader;
        pHeader->m_strCaption = L"tools";
        pHeader->m_nColor = 2;
        pHeader->m_rcRect.SetRect(0, 0, 200, 24);
        headers.Add(pHeader);
        ThemePicture picture(200, 24);
        pRibbon->DrawContextHeaders(&picture.m_dc, Ribbon(), &headers);
        nFirstInk[bUpper] = 200;
        for (int x = 0; x < 200 && nFirstInk[bUpper] == 200; x++)
            for (int y = 5; y < 24; y++)
                if (picture.At(x, y) != ContextBack(2) && picture.At(x, y) != kSentinel) {
                    nFirstInk[bUpper] = x;
                    break;
                }
    }
    pOptions->bUpperCaseTabCaptions = FALSE;
    EXPECT_LT(nFirstInk[1], nFirstInk[0]);
    EXPECT_LT(nFirstInk[0], 100);
}
