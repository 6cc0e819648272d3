#include <gtest/gtest.h>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPScrollBase.h"
#include "toolkit/themes/CXTPSliderThemeOffice2007System.h"
#include "toolkit/themes/CXTPSliderTicks.h"

namespace {

// A horizontal slider of 200 x 20 over the range 0..100.
class Slider : public CXTPScrollBase
{
public:
    Slider(CXTPScrollBarPaintManager* pPainter, UINT nPage) : m_pPainter(pPainter), m_nPage(nPage)
    {
        m_spi.fVert = FALSE;
    }
    CWnd* GetOwnerWindow() const override { return nullptr; }
    BOOL IsScrollEnabled() const override { return TRUE; }
    CXTPScrollBarPaintManager* GetScrollBarPainter() const override { return m_pPainter; }
    CRect GetScrollRect() const override { return CRect(0, 0, 200, 20); }
    void QueryScrollInfo(SCROLLINFO* pScrollInfo) override
    {
        pScrollInfo->nMin = 0;
        pScrollInfo->nMax = 100;
        pScrollInfo->nPage = m_nPage;
        pScrollInfo->nPos = 50;
    }
    void InvalidateScrollBar() override {}
    void OnScroll(UINT, int) override {}
    void SetTicks(std::initializer_list<double> ticks)
    {
        CXTPSliderTicks* pTicks = new CXTPSliderTicks;
        for (double d : ticks)
            pTicks->AddTick(d);
        m_pAuxiliary = pTicks;
    }

private:
    CXTPScrollBarPaintManager* m_pPainter;
    UINT m_nPage;
};

// A white picture of the slider as the painter draws it.
class SliderPicture
{
public:
    SliderPicture(CXTPSliderThemeOffice2007System& painter, Slider& slider)
    {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        m_hBitmap = ::CreateCompatibleBitmap(screen.m_hDC, 200, 20);
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
        m_dc.FillSolidRect(0, 0, 200, 20, RGB(255, 255, 255));
        slider.UpdateGeometry();
        painter.PaintScrollBar(&m_dc, &slider);
    }
    ~SliderPicture()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }
    // Columns x0..x1 - 1 (20..179 by default) of row y holding the colour.
    int Count(int y, COLORREF clr, int x0 = 20, int x1 = 180)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += Pixel(x, y) == clr ? 1 : 0;
        return n;
    }

    CDC m_dc;

private:
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

} // namespace

TEST(CXTPSliderThemeOffice2007SystemTest, TicksSixPixelsInsideTheEnds)
{
    CXTPSliderThemeOffice2007System painter(nullptr);
    painter.RefreshMetrics();
    const COLORREF clrShadow = DAVGetColorManager()->GetColor(COLOR_BTNSHADOW);
    const COLORREF clrHighlight = DAVGetColorManager()->GetColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrFace = DAVGetColorManager()->GetColor(COLOR_BTNFACE);
    ASSERT_NE(clrShadow, RGB(255, 255, 255));

    // The track runs between the 16-pixel buttons: 16..184, line at rows 9 and 10.
    Slider slider(&painter, 1);
    slider.SetTicks({0.0, 100.0, 150.0}); // the last lies outside the range
    SliderPicture picture(painter, slider);
    EXPECT_EQ(clrShadow, picture.Pixel(40, 9));
    EXPECT_EQ(clrHighlight, picture.Pixel(40, 10));
    // Marks at 16 + 6 - 1 and 184 - 6 - 1: a shadow column over rows 6..9 and
    // 11..12, a highlight column beside it.
    for (int x0 : {21, 177}) {
        EXPECT_EQ(clrShadow, picture.Pixel(x0, 6)) << x0;
        EXPECT_EQ(clrShadow, picture.Pixel(x0, 8)) << x0;
        EXPECT_EQ(clrShadow, picture.Pixel(x0, 12)) << x0;
        EXPECT_EQ(clrHighlight, picture.Pixel(x0 + 1, 7)) << x0;
        EXPECT_EQ(clrHighlight, picture.Pixel(x0 + 1, 13)) << x0;
        EXPECT_EQ(RGB(255, 255, 255), picture.Pixel(x0 - 1, 7)) << x0;
        EXPECT_EQ(RGB(255, 255, 255), picture.Pixel(x0, 5)) << x0;
    }
    // No third mark (the knob stands in the middle, 96..104).
    EXPECT_EQ(1, picture.Count(7, clrShadow, 16, 90));
    EXPECT_EQ(1, picture.Count(7, clrShadow, 110, 184));
    // A knob of face colour around the middle.
    EXPECT_GT(picture.Count(5, clrFace), 0);

    // Without ticks one mark stands in the middle of the track line.
    Slider plain(&painter, 1);
    SliderPicture plainPicture(painter, plain);
    EXPECT_EQ(RGB(255, 255, 255), plainPicture.Pixel(21, 7));
}

TEST(CXTPSliderThemeOffice2007SystemTest, NoKnobWhenThePageCoversTheRange)
{
    CXTPSliderThemeOffice2007System painter(nullptr);
    painter.RefreshMetrics();
    const COLORREF clrFace = DAVGetColorManager()->GetColor(COLOR_BTNFACE);
    for (UINT nPage : {101u, 150u}) {
        Slider slider(&painter, nPage);
        SliderPicture picture(painter, slider);
        EXPECT_EQ(0, picture.Count(5, clrFace)) << nPage;
        EXPECT_EQ(0, picture.Count(15, clrFace)) << nPage;
    }
    Slider slider(&painter, 50);
    SliderPicture picture(painter, slider);
    EXPECT_GT(picture.Count(5, clrFace), 0);
}
