/*
 * Checks the sizes that the slider painter sets and that the scroll geometry takes them over. The
 * local slider supplies a painter, a rectangle and a range, and UpdateGeometry turns these into
 * the positions in m_spi.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPScrollBase.h"
#include "toolkit/themes/CXTPSliderPaintManager.h"

namespace {

// A horizontal slider of 100 x 16 measured with the slider painter.
class Slider : public CXTPScrollBase
{
public:
    explicit Slider(CXTPScrollBarPaintManager* pPainter) : m_pPainter(pPainter) { m_spi.fVert = FALSE; }
    CWnd* GetOwnerWindow() const override { return nullptr; }
    BOOL IsScrollEnabled() const override { return TRUE; }
    CXTPScrollBarPaintManager* GetScrollBarPainter() const override { return m_pPainter; }
    CRect GetScrollRect() const override { return CRect(0, 0, 100, 16); }
    void QueryScrollInfo(SCROLLINFO* pScrollInfo) override
    {
        pScrollInfo->nMin = 0;
        pScrollInfo->nMax = 100;
        pScrollInfo->nPage = 1;
        pScrollInfo->nPos = 50;
    }
    void InvalidateScrollBar() override {}
    void OnScroll(UINT, int) override {}

private:
    CXTPScrollBarPaintManager* m_pPainter;
};

} // namespace

TEST(CXTPSliderPaintManagerTest, ButtonsOfSixteenAndAKnobOfEleven)
{
    CXTPSliderPaintManager painter(nullptr);
    EXPECT_EQ(nullptr, painter.GetPaintManager());
    painter.RefreshMetrics();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    EXPECT_EQ(pDpi->ScaleX(16), painter.m_cxHScroll);
    EXPECT_EQ(pDpi->ScaleY(16), painter.m_cyHScroll);
    EXPECT_EQ(pDpi->ScaleX(11), painter.m_nThumbLength);
    // The vertical bar's arrow height stays the system's own, unlike the horizontal sizes above.
    EXPECT_EQ(::GetSystemMetrics(SM_CYVSCROLL), painter.m_cyVScroll);

    // The scroll geometry takes the buttons as arrows and the fixed knob.
    Slider slider(&painter);
    slider.UpdateGeometry();
    EXPECT_EQ(pDpi->ScaleX(16), slider.m_spi.pxUpArrow);
    // At 96 DPI the second button starts at 100 - 16 = 84.
    EXPECT_EQ(100 - pDpi->ScaleX(16), slider.m_spi.pxDownArrow);
    // A thumb in proportion to page 1 of 0..100 would be under one pixel on the 68-pixel track, so
    // 11 can only be the fixed length.
    EXPECT_EQ(pDpi->ScaleX(11), slider.m_spi.cpxThumb);
}
