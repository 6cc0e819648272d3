/*
 * Checks how a command bar's animation object repaints the bar: by drawing anew, by copying a
 * cached picture, or by fading from the old picture to the new. Each test changes the colours of a
 * bar that paints two flat areas, asks for a redraw, and then compares the number of draws, the
 * cache, the fade list and the pixels on the window. Fades are stepped by hand through OnAnimate,
 * except in the last test, where the real timer drives them.
 */
#include <gtest/gtest.h>

#include "tests/support/MessagePump.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBarAnimation.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

namespace {

constexpr COLORREF kOld = RGB(0, 0, 0);
constexpr COLORREF kNew = RGB(255, 255, 255);
const CRect kLeft(0, 0, 40, 30);

// A bar that paints its left part in one colour and the rest in another,
// and counts what it was asked to draw.
class PaintedBar : public CXTPCommandBar
{
public:
    // Fixed to TRUE so that the bar counts as shown wherever this method is asked, whatever state
    // the base class keeps.
    BOOL IsVisible() const override { return TRUE; }
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override
    {
        ++m_nDraws;
        m_rcLastClip = rcClipBox;
        CRect rc;
        GetClientRect(&rc);
        // The whole client area is filled first and the left part over it; the other way round
        // kLeft would be lost.
        pDC->FillSolidRect(&rc, m_clrRight);
        pDC->FillSolidRect(&kLeft, m_clrLeft);
    }

    COLORREF m_clrLeft = kOld;
    COLORREF m_clrRight = RGB(0, 0, 255);
    int m_nDraws = 0;
    CRect m_rcLastClip;
};

class BarWindow
{
public:
    // The window is 100 x 30 and topmost, so other windows do not cover the pixels read back. The
    // first paint happens here, so tests take m_nDraws afterwards as their starting count.
    BarWindow()
    {
        m_bar.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(60, 60, 160, 90),
                       nullptr, 0);
        m_bar.UpdateWindow();
    }
    ~BarWindow()
    {
        if (::IsWindow(m_bar.m_hWnd))
            m_bar.DestroyWindow();
        PumpPending();
    }
    PaintedBar* operator->() { return &m_bar; }
    CXTPCommandBarAnimation* Animation() { return m_bar.GetAnimation(); }
    // Paints what is invalid now, without letting timers run.
    void Paint() { m_bar.UpdateWindow(); }
    // Reads the window's own surface, so it sees what has really been shown and not what the cache
    // holds.
    COLORREF Pixel(int x, int y)
    {
        HDC hDC = ::GetDC(m_bar.m_hWnd);
        const COLORREF clr = ::GetPixel(hDC, x, y);
        ::ReleaseDC(m_bar.m_hWnd, hDC);
        return clr;
    }
    // A null rectangle with FALSE only asks whether something is invalid; the update region stays
    // for Paint to use.
    BOOL HasUpdate() { return ::GetUpdateRect(m_bar.m_hWnd, nullptr, FALSE); }

    PaintedBar m_bar;
};

} // namespace

TEST(CXTPCommandBarAnimationTest, WithoutAnimationOrCacheEveryPaintDraws)
{
    BarWindow window;
    ASSERT_TRUE(::IsWindow(window->m_hWnd));
    const int nDraws = window->m_nDraws;
    for (int i = 0; i < 2; i++) {
        window.Animation()->RedrawBar(&kLeft, TRUE);
        EXPECT_TRUE(window.HasUpdate());
        window.Paint();
    }
    EXPECT_EQ(nDraws + 2, window->m_nDraws);
    EXPECT_FALSE(window.Animation()->HasCache());
    EXPECT_EQ(0, window.Animation()->GetAnimateCount());
}

TEST(CXTPCommandBarAnimationTest, ACachedBarRepaintsFromItsPicture)
{
    BarWindow window;
    window.Animation()->SetCacheAlways(TRUE);
    // The cache is filled by a paint and not by the setting, so one full redraw has to run first.
    window.Animation()->RedrawBar(nullptr, FALSE);
    window.Paint();
    ASSERT_TRUE(window.Animation()->HasCache());
    EXPECT_EQ(CSize(100, 30), window.Animation()->GetCacheSize());
    const int nDraws = window->m_nDraws;

    // Uncovering the window copies the picture; the bar is not asked to draw.
    window->InvalidateRect(nullptr, FALSE);
    window.Paint();
    EXPECT_EQ(nDraws, window->m_nDraws);
    EXPECT_EQ(kOld, window.Pixel(5, 5));

    // A full redraw drops the picture and the next paint draws everything.
    window.Animation()->RedrawBar(nullptr, FALSE);
    EXPECT_FALSE(window.Animation()->HasCache());
    window.Paint();
    EXPECT_EQ(nDraws + 1, window->m_nDraws);
    EXPECT_EQ(CRect(0, 0, 100, 30), window->m_rcLastClip);
}

TEST(CXTPCommandBarAnimationTest, AResizeDropsTheCache)
{
    BarWindow window;
    window->EnableAnimation(TRUE);
    window.Paint();
    ASSERT_EQ(CSize(100, 30), window.Animation()->GetCacheSize());
    const int nDraws = window->m_nDraws;

    window->SetWindowPos(nullptr, 0, 0, 120, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only a 10 x 10 corner is invalid, yet the clip checked below is the full 120 x 40: with the
    // old picture gone, the whole bar must be drawn to make a new one.
    window->InvalidateRect(CRect(0, 0, 10, 10), FALSE);
    window.Paint();
    EXPECT_EQ(CSize(120, 40), window.Animation()->GetCacheSize());
    EXPECT_GT(window->m_nDraws, nDraws);
    EXPECT_EQ(CRect(0, 0, 120, 40), window->m_rcLastClip);
}

TEST(CXTPCommandBarAnimationTest, AnUnchangedRedrawStartsNoFade)
{
    BarWindow window;
    window->EnableAnimation(TRUE);
    window.Paint();
    ASSERT_TRUE(window.Animation()->HasCache());

    // The colours are as before, so the new picture equals the cached one and there is nothing to
    // fade.
    window.Animation()->RedrawBar(&kLeft, TRUE);
    EXPECT_EQ(0, window.Animation()->GetAnimateCount());
    EXPECT_FALSE(window.Animation()->IsTimerRunning());
    EXPECT_FALSE(window.HasUpdate());
}

TEST(CXTPCommandBarAnimationTest, AChangeFadesInSixSteps)
{
    BarWindow window;
    window->EnableAnimation(TRUE);
    window.Paint();
    window->m_clrLeft = kNew;
    window.Animation()->RedrawBar(&kLeft, TRUE);
    ASSERT_EQ(1, window.Animation()->GetAnimateCount());
    EXPECT_TRUE(window.Animation()->IsTimerRunning());
    // RedrawBar leaves nothing invalid, because the fade puts its steps on the window itself
    // without waiting for WM_PAINT.
    EXPECT_FALSE(window.HasUpdate());

    // Each channel goes from 0 to 255: (255 * a) >> 8 with a = step * 255 / 6.
    const struct
    {
        // For step 3, a = 3 * 255 / 6 = 127 and (255 * 127) >> 8 = 126. Step 6 would give 254 by
        // the same sum, but 255 is expected: the fade must end on the exact new colour.
        int nStep;
        BYTE value;
    } steps[] = {{1, 41}, {2, 84}, {3, 126}, {4, 169}, {5, 211}, {6, 255}};
    for (const auto& step : steps) {
        // RedrawBar has already shown step 1, so OnAnimate is called only from step 2 on.
        if (step.nStep > 1)
            window.Animation()->OnAnimate();
        EXPECT_EQ(RGB(step.value, step.value, step.value), window.Pixel(10, 10)) << "step " << step.nStep;
        // Outside the rectangle nothing changes.
        EXPECT_EQ(RGB(0, 0, 255), window.Pixel(60, 10));
    }
    EXPECT_EQ(0, window.Animation()->GetAnimateCount());
    EXPECT_FALSE(window.Animation()->IsTimerRunning());
}

TEST(CXTPCommandBarAnimationTest, ASecondRedrawOfTheSameRectangleReplacesTheFade)
{
    BarWindow window;
    window->EnableAnimation(TRUE);
    window.Paint();
    window->m_clrLeft = kNew;
    window.Animation()->RedrawBar(&kLeft, TRUE);
    window.Animation()->OnAnimate();
    ASSERT_EQ(1, window.Animation()->GetAnimateCount());
    // nStep is the step to be shown next: 2 after RedrawBar, 3 after one OnAnimate.
    EXPECT_EQ(3, window.Animation()->GetAnimateInfo(0)->nStep);

    window->m_clrLeft = RGB(255, 0, 0);
    window.Animation()->RedrawBar(&kLeft, TRUE);
    ASSERT_EQ(1, window.Animation()->GetAnimateCount());
    // The count stays at one and nStep is back at 2, so the fade began again and was not queued
    // behind the old one.
    EXPECT_EQ(2, window.Animation()->GetAnimateInfo(0)->nStep);

    // A plain redraw of a rectangle that only meets the fade keeps it
    // painting outside that rectangle.
    window.Animation()->RedrawBar(CRect(20, 0, 60, 30), FALSE);
    ASSERT_EQ(1, window.Animation()->GetAnimateCount());
    EXPECT_EQ(1, window.Animation()->GetAnimateInfo(0)->arrExclude.GetSize());
    window.Animation()->RemoveAll();
    EXPECT_FALSE(window.Animation()->IsTimerRunning());
}

TEST(CXTPCommandBarAnimationTest, ThePaintManagerSettingSwitchesAnimationOn)
{
    BarWindow window;
    CXTPPaintManager* pPaintManager = window->GetPaintManager();
    ASSERT_NE(nullptr, pPaintManager);
    EXPECT_FALSE(window.Animation()->IsAnimationOn());
    pPaintManager->m_bEnableAnimation = TRUE;
    EXPECT_TRUE(window.Animation()->IsAnimationOn());
    // Put back to the value the test found, as the setting belongs to the paint manager and not to
    // this bar.
    pPaintManager->m_bEnableAnimation = FALSE;
}

TEST(CXTPCommandBarAnimationTest, TheBarTimerRunsTheFadeToItsEnd)
{
    BarWindow window;
    window->EnableAnimation(TRUE);
    window.Paint();
    window->m_clrLeft = kNew;
    window.Animation()->RedrawBar(&kLeft, TRUE);
    ASSERT_TRUE(window.Animation()->IsTimerRunning());
    // Nothing here calls OnAnimate; only timer messages handled while pumping can bring the fade
    // to its end.
    EXPECT_TRUE(PumpUntil([&] { return window.Animation()->GetAnimateCount() == 0; }));
    EXPECT_FALSE(window.Animation()->IsTimerRunning());
    EXPECT_EQ(kNew, window.Pixel(10, 10));
}
