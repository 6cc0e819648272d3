#include <gtest/gtest.h>

#include "platform/classlib/AfxIds.h"
#include "tests/toolkit/themes/FrameTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2015.h"

namespace {

// The test style's hot and pressed caption-button borders and fills.
constexpr COLORREF kHotBorder = RGB(32, 0, 1);
constexpr COLORREF kHotFill = RGB(32, 0, 2);
constexpr COLORREF kHotBack = RGB(32, 0, 3);
constexpr COLORREF kPressedBorder = RGB(33, 0, 1);
constexpr COLORREF kClosePressedBack = RGB(37, 0, 3);
constexpr COLORREF kActiveShadow = RGB(0, 150, 250);
constexpr COLORREF kInactiveShadow = RGB(60, 60, 60);

// The Visual Studio 2015 theme installed through the factory under the test
// module's style for it, and a shown frame whose command bars skin it.
class VisualStudio2015FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_frame.Get());
        ASSERT_TRUE(m_style.Load(L"VS2015FRAME.INI"));
        auto* pTheme = InstallTheme<CXTPCommandBarsVisualStudio2015Theme>(16);
        ASSERT_NE(nullptr, pTheme);
        m_pFrame = dynamic_cast<CXTPFrameThemeVisualStudio2015*>(pTheme->GetFramePainter());
        ASSERT_NE(nullptr, m_pFrame);
    }
    void TearDown() override
    {
        if (m_frame.Get() != nullptr)
            m_frame.Bars()->SetFrameHook(FALSE);
        TestStyleModule::Unload();
        CXTPPaintManager::SetTheme(2);
    }

    CXTPCommandBarsFrameHook* Hook()
    {
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame.Bars()->SetFrameHook(TRUE);
        PumpPending();
        return m_frame.Bars()->GetFrameHook();
    }

    TestStyleModule m_style;
    FrameScope m_frame;
    CXTPFrameThemeVisualStudio2015* m_pFrame = nullptr;
};

} // namespace

// Pressed buttons get edges in the pressed set's border colour, hot ones in
// the hot set's: left and bottom, and right as well except on the close
// button; buttons at rest get none.
TEST_F(VisualStudio2015FrameTest, EdgesOfHotAndPressedButtons)
{
    const CRect rc(0, 0, 20, 16);
    struct Case
    {
        int nId;
        BOOL bHot, bPressed;
        COLORREF clrLeft, clrBottom, clrRight, clrInside;
    };
    const Case cases[] = {
        {SC_CLOSE, TRUE, TRUE, kPressedBorder, kPressedBorder, kClosePressedBack, kClosePressedBack},
        {SC_MAXIMIZE, TRUE, FALSE, kHotBorder, kHotBorder, kHotBorder, kHotBack},
        {SC_RESTORE, FALSE, TRUE, kPressedBorder, kPressedBorder, kPressedBorder, RGB(33, 0, 3)},
        {SC_MINIMIZE, FALSE, FALSE, RGB(30, 0, 3), RGB(30, 0, 3), RGB(30, 0, 3), RGB(30, 0, 3)},
    };
    for (const Case& c : cases) {
        ThemePicture picture(rc.Width(), rc.Height());
        m_pFrame->DrawCaptionButton(&picture.m_dc, rc, c.nId, c.bHot, c.bPressed, TRUE);
        const int nCase = static_cast<int>(&c - cases);
        EXPECT_EQ(c.clrLeft, picture.At(0, 9)) << nCase;
        EXPECT_EQ(c.clrLeft, picture.At(0, 0)) << nCase;
        EXPECT_EQ(c.clrBottom, picture.At(10, rc.bottom - 1)) << nCase;
        EXPECT_EQ(c.clrBottom, picture.At(rc.right - 1, rc.bottom - 1)) << nCase;
        EXPECT_EQ(c.clrRight, picture.At(rc.right - 1, 9)) << nCase;
        EXPECT_EQ(c.clrInside, picture.At(rc.right - 2, 13)) << nCase;
    }
    // The hot set's fill still shows through.
    ThemePicture picture(rc.Width(), rc.Height());
    m_pFrame->DrawCaptionButton(&picture.m_dc, rc, SC_MAXIMIZE, TRUE, FALSE, TRUE);
    EXPECT_EQ(kHotFill, picture.At(12, 4));
}

// The shadow takes the style's active colour and follows activation; the
// accent colour overrides the style's active border until it is removed.
TEST_F(VisualStudio2015FrameTest, ShadowFollowsActivationAndAccentColoursTheBorder)
{
    CXTPCommandBarsFrameHook* pHook = Hook();
    ASSERT_NE(nullptr, pHook);
    ASSERT_EQ(m_pFrame, pHook->GetFramePaintManager());
    CXTPFrameShadow* pShadow = pHook->GetFrameShadow();
    ASSERT_NE(nullptr, pShadow);
    EXPECT_EQ(pShadow, DAVGetFrameShadowManager()->FindShadow(m_frame->GetSafeHwnd()));
    EXPECT_EQ(kActiveShadow, pShadow->GetColor());
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const struct
    {
        WPARAM nState;
        COLORREF clr;
    } cases[] = {{WA_INACTIVE, kInactiveShadow}, {WA_ACTIVE, kActiveShadow}, {WA_INACTIVE, kInactiveShadow}};
    for (const auto& c : cases) {
        m_frame->SendMessage(WM_ACTIVATE, c.nState, 0);
        EXPECT_EQ(c.clr, pShadow->GetColor()) << c.nState;
        EXPECT_EQ(pDpi->ScaleY(5), pShadow->GetSize());
        EXPECT_EQ(pDpi->ScaleY(3), pShadow->GetInset());
        EXPECT_EQ(CPoint(0, 0), pShadow->GetOffset());
        EXPECT_EQ(128, pShadow->GetTransparency());
        EXPECT_NE(0, ::GetWindowLongW(pShadow->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    }

    CRect rcWindow;
    CRect rcClient;
    CXTPFramePaintManager::GetFrameRects(m_frame->GetSafeHwnd(), rcWindow, rcClient);
    m_frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    for (COLORREF clrAccent : {RGB(202, 81, 0), COLORREF(-1)}) {
        m_pFrame->SetAccentColor(clrAccent);
        ThemePicture picture(rcWindow.Width(), rcWindow.Height());
        m_pFrame->DrawFrame(&picture.m_dc, pHook);
        EXPECT_EQ(clrAccent != COLORREF(-1) ? clrAccent : RGB(52, 0, 1), picture.At(rcWindow.Width() / 2, 0));
    }
    PumpPending();
}

// A maximised MDI child's top border gives up 4 pixels; the overlong face
// name is cut to what a font holds and the malformed colour is black.
TEST_F(VisualStudio2015FrameTest, MaximisedMDIChildAndBadStyleValues)
{
    CXTPCommandBarsFrameHook* pHook = Hook();
    ASSERT_NE(nullptr, pHook);
    HWND hWnd = m_frame->GetSafeHwnd();
    const LONG dwStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
    const LONG dwExStyle = ::GetWindowLongW(hWnd, GWL_EXSTYLE);
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, dwExStyle | WS_EX_MDICHILD);
    ::SetWindowLongW(hWnd, GWL_STYLE, dwStyle | WS_MAXIMIZE);
    ASSERT_TRUE(pHook->IsMDIMaximizedChild());
    const CRect rcFlat = m_pFrame->CXTPFrameThemeModernUI::CalcFrameBorder(pHook);
    const CRect rcBorder = m_pFrame->CalcFrameBorder(pHook);
    ::SetWindowLongW(hWnd, GWL_STYLE, dwStyle);
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, dwExStyle);
    EXPECT_EQ(rcFlat.top - DAVGetDpiHelper()->ScaleY(4), rcBorder.top);
    EXPECT_EQ(rcFlat.left, rcBorder.left);

    LOGFONT lf = {};
    ASSERT_TRUE(m_pFrame->m_fontFrameCaption.GetLogFont(&lf));
    EXPECT_STREQ(L"Abcdefghijklmnopqrstuvwxyz Abcd", lf.lfFaceName);
    EXPECT_EQ(RGB(0, 0, 0), COLORREF(m_pFrame->m_clrFrameCaption[3]));
}
