/*
 * Draws progress bars into a memory picture and counts the fill pixels along one row, which checks
 * frame, gap and fill width exactly. TestProgress supplies a fixed rectangle and an empty redraw,
 * since the painter is called directly.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/DCTestSupport.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/commandbars/CXTPProgressPaintManager.h"
#include "toolkit/commandbars/CXTPProgressBase.h"

namespace {

class TestProgress : public CXTPProgressBase
{
public:
    explicit TestProgress(CRect rc) : m_rc(rc) {}
    CRect GetProgressRect() override { return m_rc; }
    void RedrawProgress() override {}
    CXTPProgressPaintManager* GetProgressPaintManager() override { return nullptr; }

    CRect m_rc;
};

} // namespace

TEST(CXTPProgressPaintManagerTest, FillWidths)
{
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrFace = pColors->GetColor(15);
    const COLORREF clrFrame = pColors->GetColor(16);
    const COLORREF clrFill = pColors->GetColor(13);
    // The fill is recognised by its colour alone, so equal colours would make the count
    // meaningless.
    ASSERT_NE(clrFace, clrFill);
    CXTPProgressPaintManager painter(nullptr);
    struct Case
    {
        int nWidth, nMin, nMax, nPos;
        int nFilled; // pixels of the fill from the inner left edge, x = 2
    };
    // Two pixels go to frame and gap on each side: a width of 104 leaves 100, and position 50 of 0
    // to 200 fills 100 * 50 / 200 = 25.
    const Case cases[] = {
        {104, 0, 200, 50, 25}, {104, 0, 100, 100, 100}, {104, 10, 20, 10, 0}, // at the minimum: empty inside
        {104, -50, 50, 0, 50}, {5, 0, 10, 10, 0}, // inner rectangle narrower than 2: no fill
        {104, 5, 5, 5, 0}, // an empty range fills nothing
    };
    for (const Case& c : cases) {
        TestProgress progress(CRect(0, 0, c.nWidth, 20));
        progress.SetRange(c.nMin, c.nMax);
        progress.SetPos(c.nPos);
        MemoryPicture picture(120, 20);
        painter.DrawProgressBar(&picture.m_dc, &progress);
        EXPECT_EQ(clrFrame, picture.m_dc.GetPixel(0, 10));
        EXPECT_EQ(clrFrame, picture.m_dc.GetPixel(c.nWidth - 1, 10));
        EXPECT_EQ(clrFace, picture.m_dc.GetPixel(1, 10));
        int nFilled = 0;
        for (int x = 2; x < c.nWidth - 2; ++x)
            nFilled += picture.m_dc.GetPixel(x, 10) == clrFill ? 1 : 0;
        EXPECT_EQ(c.nFilled, nFilled) << c.nWidth << " " << c.nPos;
        if (c.nFilled > 0) {
            EXPECT_EQ(clrFill, picture.m_dc.GetPixel(2, 2));
            EXPECT_EQ(clrFill, picture.m_dc.GetPixel(2 + c.nFilled - 1, 17));
            // In a height of 20 the fill covers rows 2 to 17, and row 18 is the gap.
            EXPECT_EQ(clrFace, picture.m_dc.GetPixel(2 + c.nFilled - 1, 18));
        }
    }
}
