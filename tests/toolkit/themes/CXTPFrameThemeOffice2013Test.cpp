#include <gtest/gtest.h>

#include "platform/classlib/AfxIds.h"
#include "tests/toolkit/themes/FrameTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/CXTPFrameThemeOffice2013.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The test style's caption-button colours: red 30 + set, blue 1 border,
// 2 fill, 3 background.
constexpr int kSetActive = 30;
constexpr int kSetInactive = 31;
constexpr int kSetHot = 32;
constexpr int kSetPressed = 33;
constexpr int kSetCloseActive = 34;
constexpr int kSetCloseInactive = 35;
constexpr int kSetCloseHot = 36;
constexpr int kSetClosePressed = 37;
// The backstage ones: red 40 + set.
constexpr int kBackstageActiveText = 40;
constexpr int kBackstageInactiveFill = 42;
constexpr int kBackstageHot = 43;
constexpr int kBackstagePressed = 44;

constexpr COLORREF Border(int nSet)
{
    return RGB(nSet, 0, 1);
}
constexpr COLORREF Fill(int nSet)
{
    return RGB(nSet, 0, 2);
}
constexpr COLORREF Back(int nSet)
{
    return RGB(nSet, 0, 3);
}

// Points of a caption button part drawn into (0, 0, 20, 16): a background
// corner, the outline square's stroke and the filled square.
const CPoint kBackPoint(18, 13);
const CPoint kOutlinePoint(2, 2);
const CPoint kFillPoint(12, 4);
const CRect kButton(0, 0, 20, 16);

// The Office 2013 theme installed through the factory under a style of the
// test module, and a shown frame whose command bars skin it.
class Office2013FrameTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_frame.Get()); }
    void TearDown() override
    {
        if (m_frame.Get() != nullptr)
            m_frame.Bars()->SetFrameHook(FALSE);
        TestStyleModule::Unload();
        CXTPPaintManager::SetTheme(2);
    }

    // lpszIni null: no style INI.
    CXTPFrameThemeOffice2013* Install(LPCWSTR lpszIni, int nThemeId = 12)
    {
        if (lpszIni != nullptr) {
            EXPECT_TRUE(m_style.Load(lpszIni));
        }
        auto* pTheme = InstallTheme<CXTPCommandBarsOffice2013Theme>(nThemeId);
        return pTheme != nullptr ? dynamic_cast<CXTPFrameThemeOffice2013*>(pTheme->GetFramePainter()) : nullptr;
    }

    CXTPCommandBarsFrameHook* Hook()
    {
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame.Bars()->SetFrameHook(TRUE);
        PumpPending();
        return m_frame.Bars()->GetFrameHook();
    }

    CXTPControl* CaptionButton(CXTPCommandBarsFrameHook* pHook, int nId) const
    {
        for (int i = 0; i < pHook->GetCaptionButtonCount(); i++) {
            if (pHook->GetCaptionButton(i)->GetID() == nId)
                return pHook->GetCaptionButton(i);
        }
        return nullptr;
    }

    // One caption button drawn by itself over the sentinel.
    static void DrawButton(CXTPFrameThemeOffice2013* pFrame, ThemePicture& picture, int nId, BOOL bHot, BOOL bPressed,
                           BOOL bActive)
    {
        picture.m_dc.FillSolidRect(kButton, kSentinel);
        pFrame->DrawCaptionButton(&picture.m_dc, kButton, nId, bHot, bPressed, bActive);
    }

    TestStyleModule m_style;
    FrameScope m_frame;
};

} // namespace

// Every style value lands in its member, each colour as a standard value;
// without a style INI the built-in values hold.
TEST_F(Office2013FrameTest, StyleValuesAndBuiltInDefaults)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    struct Case
    {
        LPCWSTR lpszIni;
        int bFlat;
        int nCaption;
        COLORREF clrBorderActive, clrBorderInactive, clrCaptionBorder;
        COLORREF clrCaption[8];
        COLORREF clrCloseHotFill, clrBackstageHotBack, clrBackstageActiveFill;
        int nFontSize;
        LPCWSTR lpszFace;
    };
    const Case cases[] = {
        {L"OFFICE2013FRAME.INI",
         1,
         30,
         RGB(10, 20, 200),
         RGB(11, 21, 201),
         RGB(14, 24, 204),
         {RGB(15, 25, 205), RGB(16, 26, 206), RGB(12, 22, 202), RGB(13, 23, 203), RGB(12, 22, 202), RGB(40, 0, 2),
          RGB(41, 0, 2), RGB(40, 0, 2)},
         Fill(kSetCloseHot),
         Back(kBackstageHot),
         Fill(kBackstageActiveText),
         14,
         L"Tahoma"},
        {nullptr,
         0,
         26,
         RGB(43, 87, 154),
         RGB(131, 131, 131),
         kWhite,
         {kWhite, kWhite, RGB(68, 68, 68), RGB(177, 177, 177), RGB(68, 68, 68), RGB(68, 68, 68), RGB(177, 177, 177),
          RGB(68, 68, 68)},
         RGB(62, 109, 181),
         RGB(0, 0, 0),
         RGB(0, 0, 0),
         12,
         L"Segoe UI"},
    };
    for (const Case& c : cases) {
        CXTPFrameThemeOffice2013* pFrame = Install(c.lpszIni);
        ASSERT_NE(nullptr, pFrame);
        EXPECT_EQ(c.bFlat, pFrame->m_bFlatFrame);
        EXPECT_EQ(pDpi->ScaleY(c.nCaption), pFrame->GetCaptionHeight());
        EXPECT_EQ(c.clrBorderActive, COLORREF(pFrame->m_clrFrameBorderActive));
        EXPECT_EQ(c.clrBorderInactive, COLORREF(pFrame->m_clrFrameBorderInactive));
        EXPECT_EQ(c.clrCaptionBorder, COLORREF(pFrame->m_clrCaptionBorder));
        for (int i = 0; i < 8; i++) {
            EXPECT_EQ(c.clrCaption[i], COLORREF(pFrame->m_clrFrameCaption[i])) << i;
            EXPECT_FALSE(pFrame->m_clrFrameCaption[i].IsCustomValue()) << i;
        }
        EXPECT_EQ(c.clrCloseHotFill, COLORREF(pFrame->m_csCloseHot.m_clrFillColor));
        EXPECT_EQ(c.clrBackstageHotBack, COLORREF(pFrame->m_csBackstageButtonHot.m_clrBackgroundColor));
        EXPECT_EQ(c.clrBackstageActiveFill, COLORREF(pFrame->m_csBackstageButtonActive.m_clrFillColor));
        EXPECT_EQ(COLORREF(-1), COLORREF(pFrame->m_csBackstageButtonActive.m_clrBorder));
        EXPECT_EQ(COLORREF(-1), COLORREF(pFrame->m_csBackstageButtonActive.m_clrBackgroundColor));
        LOGFONT lf = {};
        ASSERT_TRUE(pFrame->m_fontFrameCaption.GetLogFont(&lf));
        EXPECT_EQ(-pDpi->ScaleY(c.nFontSize), lf.lfHeight);
        EXPECT_EQ(FW_NORMAL, lf.lfWeight);
        EXPECT_STREQ(c.lpszFace, lf.lfFaceName);
        EXPECT_STREQ(L"XAML_STYLE", pFrame->GetStyleResourceName());
        EXPECT_EQ(c.lpszIni != nullptr, pFrame->HasFrameParts() != FALSE);
        EXPECT_FALSE(CXTPPaintManager::IsFrameCompositionEnabled());
        TestStyleModule::Unload();
    }
    // The child button size is the style's, scaled.
    CXTPFrameThemeOffice2013* pFrame = Install(L"OFFICE2013FRAME.INI");
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(pDpi->ScaleSize(CSize(20, 18)), pFrame->m_szChildCaptionButton);

    // Making the frame turns composition off for skinned frames.
    CXTPPaintManager::SetFrameCompositionEnabled(TRUE);
    {
        CXTPFrameThemeOffice2013 frame(nullptr);
        EXPECT_FALSE(CXTPPaintManager::IsFrameCompositionEnabled());
    }
}

// The colour set of each state, with and without the backstage view: the
// close button keeps its own hot and pressed sets over the backstage view,
// and the backstage sets without a background leave it undrawn.
TEST_F(Office2013FrameTest, CaptionButtonSetsByStateAndBackstage)
{
    CXTPFrameThemeOffice2013* pFrame = Install(L"OFFICE2013FRAME.INI");
    ASSERT_NE(nullptr, pFrame);
    CXTPPaintManager* pOwner = pFrame->GetPaintManager();
    ASSERT_NE(nullptr, pOwner);
    struct Case
    {
        int nId;
        BOOL bBackstage, bHot, bPressed, bActive;
        COLORREF clrBack, clrOutline, clrFill;
    };
    const Case cases[] = {
        {SC_CLOSE, TRUE, TRUE, FALSE, TRUE, Back(kSetCloseHot), Border(kSetCloseHot), Fill(kSetCloseHot)},
        {SC_CLOSE, TRUE, TRUE, TRUE, FALSE, Back(kSetClosePressed), Border(kSetClosePressed), Fill(kSetClosePressed)},
        {SC_CLOSE, TRUE, FALSE, FALSE, TRUE, kSentinel, kWhite, Fill(kBackstageActiveText)},
        {SC_CLOSE, TRUE, FALSE, FALSE, FALSE, kSentinel, kWhite, Fill(kBackstageInactiveFill)},
        {SC_CLOSE, FALSE, FALSE, FALSE, TRUE, Back(kSetCloseActive), Border(kSetCloseActive), Fill(kSetCloseActive)},
        {SC_CLOSE, FALSE, FALSE, FALSE, FALSE, Back(kSetCloseInactive), Border(kSetCloseInactive),
         Fill(kSetCloseInactive)},
        {SC_MINIMIZE, TRUE, FALSE, FALSE, TRUE, kSentinel, kWhite, Fill(kBackstageActiveText)},
        {SC_MAXIMIZE, TRUE, FALSE, FALSE, FALSE, kSentinel, kWhite, Fill(kBackstageInactiveFill)},
        {SC_RESTORE, TRUE, TRUE, FALSE, TRUE, Back(kBackstageHot), Back(kBackstageHot), RGB(43, 0, 2)},
        {SC_MINIMIZE, TRUE, TRUE, TRUE, TRUE, Back(kBackstagePressed), Back(kBackstagePressed), RGB(44, 0, 2)},
        {SC_MINIMIZE, FALSE, FALSE, FALSE, TRUE, Back(kSetActive), Border(kSetActive), Fill(kSetActive)},
        {SC_MAXIMIZE, FALSE, FALSE, FALSE, FALSE, Back(kSetInactive), Border(kSetInactive), Fill(kSetInactive)},
        {SC_RESTORE, FALSE, TRUE, FALSE, FALSE, Back(kSetHot), Border(kSetHot), Fill(kSetHot)},
        {SC_MAXIMIZE, FALSE, TRUE, TRUE, TRUE, Back(kSetPressed), Border(kSetPressed), Fill(kSetPressed)},
    };
    ThemePicture picture(kButton.Width(), kButton.Height());
    for (const Case& c : cases) {
        pOwner->m_bBackstageShown = c.bBackstage;
        DrawButton(pFrame, picture, c.nId, c.bHot, c.bPressed, c.bActive);
        const int nCase = static_cast<int>(&c - cases);
        EXPECT_EQ(c.clrBack, picture.At(kBackPoint.x, kBackPoint.y)) << nCase;
        EXPECT_EQ(c.clrOutline, picture.At(kOutlinePoint.x, kOutlinePoint.y)) << nCase;
        EXPECT_EQ(c.clrFill, picture.At(kFillPoint.x, kFillPoint.y)) << nCase;
    }
    pOwner->m_bBackstageShown = FALSE;
    // Other ids draw nothing.
    DrawButton(pFrame, picture, 1234, TRUE, TRUE, TRUE);
    EXPECT_FALSE(picture.Has(kButton, Back(kSetPressed)));
}

// The whole frame under the style: borders in the border colour, the
// caption in its colour over a line of the caption border colour, the
// buttons in their sets; the frame region is the window's rectangle and a
// maximised MDI child keeps the system caption height above its client.
TEST_F(Office2013FrameTest, DrawsTheFrameFromTheStyle)
{
    CXTPFrameThemeOffice2013* pFrame = Install(L"OFFICE2013FRAME.INI");
    ASSERT_NE(nullptr, pFrame);
    CXTPCommandBarsFrameHook* pHook = Hook();
    ASSERT_NE(nullptr, pHook);
    ASSERT_EQ(pFrame, pHook->GetFramePaintManager());
    EXPECT_EQ(CRect(1, 1, 1, 1), pFrame->CalcFrameBorder(pHook));

    CRect rcWindow;
    CRect rcClient;
    CXTPFramePaintManager::GetFrameRects(m_frame->GetSafeHwnd(), rcWindow, rcClient);
    const CRect rcBand = pFrame->GetCaptionBandRect(pHook);
    CXTPControl* pClose = CaptionButton(pHook, SC_CLOSE);
    CXTPControl* pMinimize = CaptionButton(pHook, SC_MINIMIZE);
    ASSERT_NE(nullptr, pClose);
    ASSERT_NE(nullptr, pMinimize);
    ASSERT_TRUE(pClose->IsVisible() && pMinimize->IsVisible());

    for (BOOL bActive : {TRUE, FALSE}) {
        m_frame->SendMessage(WM_NCACTIVATE, bActive, 0);
        ASSERT_EQ(bActive, pHook->IsFrameActive());
        ThemePicture picture(rcWindow.Width(), rcWindow.Height());
        pFrame->DrawFrame(&picture.m_dc, pHook);
        const CRect rcClose = pClose->GetRect();
        const CRect rcMinimize = pMinimize->GetRect();
        const struct
        {
            CPoint pt;
            COLORREF clr;
        } cases[] = {
            {CPoint(rcWindow.Width() / 2, 0), bActive ? RGB(10, 20, 200) : RGB(11, 21, 201)},
            {CPoint(0, rcClient.CenterPoint().y), bActive ? RGB(10, 20, 200) : RGB(11, 21, 201)},
            {CPoint(rcWindow.right - 1, rcWindow.bottom - 1), bActive ? RGB(10, 20, 200) : RGB(11, 21, 201)},
            {CPoint(rcBand.CenterPoint().x, rcBand.top + 1), bActive ? RGB(15, 25, 205) : RGB(16, 26, 206)},
            {CPoint(rcBand.CenterPoint().x, rcBand.bottom - 1), RGB(14, 24, 204)},
            {rcClose.TopLeft() + kFillPoint, Fill(bActive ? kSetCloseActive : kSetCloseInactive)},
            {rcMinimize.TopLeft() + kFillPoint, Fill(bActive ? kSetActive : kSetInactive)},
            {rcClient.CenterPoint(), kSentinel},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.clr, picture.At(c.pt.x, c.pt.y)) << bActive << " " << c.pt.x << "," << c.pt.y;
    }

    HRGN hRgn = pFrame->CreateFrameRegion(pHook, CSize(100, 50));
    ASSERT_NE(nullptr, hRgn);
    CRect rcBox;
    EXPECT_EQ(SIMPLEREGION, ::GetRgnBox(hRgn, &rcBox));
    EXPECT_EQ(CRect(0, 0, 100, 50), rcBox);
    ::DeleteObject(hRgn);
}

TEST_F(Office2013FrameTest, MaximisedMDIChildKeepsTheSystemCaptionHeight)
{
    CXTPFrameThemeOffice2013* pFrame = Install(L"OFFICE2013FRAME.INI");
    ASSERT_NE(nullptr, pFrame);
    CXTPCommandBarsFrameHook* pHook = Hook();
    ASSERT_NE(nullptr, pHook);
    HWND hWnd = m_frame->GetSafeHwnd();
    const LONG dwStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
    const LONG dwExStyle = ::GetWindowLongW(hWnd, GWL_EXSTYLE);
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, dwExStyle | WS_EX_MDICHILD);
    const CRect rcPlain = pFrame->CalcFrameBorder(pHook);
    ::SetWindowLongW(hWnd, GWL_STYLE, dwStyle | WS_MAXIMIZE);
    ASSERT_TRUE(pHook->IsMDIMaximizedChild());
    const CRect rcFlat = pFrame->CXTPFrameThemeModernUI::CalcFrameBorder(pHook);
    const CRect rcBorder = pFrame->CalcFrameBorder(pHook);
    ::SetWindowLongW(hWnd, GWL_STYLE, dwStyle);
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, dwExStyle);

    EXPECT_EQ(::GetSystemMetrics(SM_CXFRAME), rcPlain.left);
    const int nCaption = DAVGetDpiHelper()->ScaleY(30);
    EXPECT_EQ(rcFlat.top + ::GetSystemMetrics(SM_CYCAPTION) - nCaption, rcBorder.top);
    EXPECT_EQ(rcFlat.left, rcBorder.left);
    EXPECT_EQ(rcFlat.bottom, rcBorder.bottom);
}

// Without the parts' archive (no style INI: the program's own module) the
// buttons and borders draw nothing, while the caption, its line and its
// text draw in the built-in colours. Under the theme's own id a frame draws
// only for a style made for it, so an id that always draws stands in.
TEST_F(Office2013FrameTest, WithoutTheArchiveOnlyTheCaptionDraws)
{
    CXTPFrameThemeOffice2013* pFrame = Install(nullptr);
    ASSERT_NE(nullptr, pFrame);
    ASSERT_FALSE(pFrame->HasFrameParts());
    CXTPCommandBarsFrameHook* pHook = Hook();
    ASSERT_NE(nullptr, pHook);
    m_frame->SetWindowText(L"MMMMMMMMMMMMMMMMMMMM");
    CXTPPaintManager* pOwner = pFrame->GetPaintManager();
    pFrame->m_clrCaptionBorder.SetCustomValue(RGB(9, 9, 9));

    CRect rcWindow;
    CRect rcClient;
    CXTPFramePaintManager::GetFrameRects(m_frame->GetSafeHwnd(), rcWindow, rcClient);
    ThemePicture picture(rcWindow.Width(), rcWindow.Height());
    pOwner->m_nThemeId = 0;
    pFrame->DrawFrame(&picture.m_dc, pHook);
    pOwner->m_nThemeId = 12;
    pFrame->m_clrCaptionBorder.SetCustomValue(COLORREF(-1));

    const CRect rcBand = pFrame->GetCaptionBandRect(pHook);
    CXTPControl* pClose = CaptionButton(pHook, SC_CLOSE);
    ASSERT_NE(nullptr, pClose);
    const CRect rcClose = pClose->GetRect();
    EXPECT_EQ(kSentinel, picture.At(rcWindow.Width() / 2, 0));
    EXPECT_EQ(kSentinel, picture.At(0, rcClient.CenterPoint().y));
    EXPECT_EQ(kWhite, picture.At(rcClose.CenterPoint().x, rcClose.CenterPoint().y));
    EXPECT_EQ(kWhite, picture.At(rcBand.CenterPoint().x, rcBand.top));
    EXPECT_EQ(RGB(9, 9, 9), picture.At(rcBand.CenterPoint().x, rcBand.bottom - 1));
    // The title's text colour shows somewhere in the band's left half.
    const CRect rcText(rcBand.left, rcBand.top, rcBand.CenterPoint().x, rcBand.bottom - 1);
    EXPECT_TRUE(picture.Has(rcText, RGB(68, 68, 68)));
}

// The frame's shadow: a black layered window of the shadow manager, 5 wide
// with 3-pixel corners at half opacity, the same when the frame goes
// inactive; making it again replaces it.
TEST_F(Office2013FrameTest, BlackShadowThatIgnoresActivation)
{
    CXTPFrameThemeOffice2013* pFrame = Install(L"OFFICE2013FRAME.INI");
    ASSERT_NE(nullptr, pFrame);
    CXTPCommandBarsFrameHook* pHook = Hook();
    ASSERT_NE(nullptr, pHook);
    HWND hWnd = m_frame->GetSafeHwnd();
    CXTPFrameShadowManager* pManager = DAVGetFrameShadowManager();
    CXTPFrameShadow* pShadow = pHook->GetFrameShadow();
    ASSERT_NE(nullptr, pShadow);
    ASSERT_EQ(pShadow, pManager->FindShadow(hWnd));
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    for (WPARAM nState : {WPARAM(WA_INACTIVE), WPARAM(WA_ACTIVE)}) {
        m_frame->SendMessage(WM_ACTIVATE, nState, 0);
        EXPECT_EQ(RGB(0, 0, 0), pShadow->GetColor()) << nState;
        EXPECT_EQ(pDpi->ScaleY(5), pShadow->GetSize());
        EXPECT_EQ(pDpi->ScaleY(3), pShadow->GetInset());
        EXPECT_EQ(CPoint(0, 0), pShadow->GetOffset());
        EXPECT_EQ(128, pShadow->GetTransparency());
        EXPECT_NE(0, ::GetWindowLongW(pShadow->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    }

    // A second shadow replaces the first, black again.
    pShadow->SetColor(RGB(1, 2, 3));
    CXTPFrameShadow* pAgain = pFrame->CreateFrameShadow(hWnd);
    ASSERT_NE(nullptr, pAgain);
    EXPECT_EQ(pAgain, pManager->FindShadow(hWnd));
    EXPECT_EQ(RGB(0, 0, 0), pAgain->GetColor());
    PumpPending();

    // The hook forgot the replaced shadow; switched off, it still leaves the
    // manager's observers, or the manager would call it after it is gone.
    m_frame.Bars()->SetFrameHook(FALSE);
    for (INT_PTR i = 0; i < pManager->GetObserverCount(); ++i)
        EXPECT_NE(static_cast<IXTPFrameShadowManagerEvents*>(pHook), pManager->GetObserverRecord(i).pObserver);
}
