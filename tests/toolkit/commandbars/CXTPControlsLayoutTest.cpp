#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControls.h"

namespace {

// A control of a fixed size, whatever the theme measures.
class FixedControl : public CXTPControl
{
public:
    explicit FixedControl(CSize size) : m_size(size) { m_nType = xtpControlButton; }
    CSize GetSize(CDC*) override { return m_size; }

private:
    CSize m_size;
};

// Layout mode bits of the bars.
constexpr DWORD kHorz = 0x02;
constexpr DWORD kHorzDock = 0x08;
constexpr DWORD kCommit = 0x40;
constexpr DWORD kHideWrap = 0x80;
constexpr DWORD kStretch = 0x01;

// A bar of n buttons of the given size; the group gap of the test theme is 6.
struct TestBar
{
    TestBar(int nCount, CSize size)
    {
        for (int i = 0; i < nCount; i++)
            bar.GetControls()->InsertAt(new FixedControl(size), -1);
    }
    CXTPControl* At(int i) const { return bar.GetControl(i); }
    CXTPControls* Controls() const { return bar.GetControls(); }
    CXTPCommandBar bar;
};

const CRect kNoBorder(0, 0, 0, 0);

} // namespace

TEST(CXTPControlsLayoutTest, DockedRowsWrapBeforeAGroupOrHideWhatDoesNotFit)
{
    struct Case
    {
        DWORD dwMode;
        int nWrapAt; // the control that starts row 2, -1 none
        int nFirstHidden; // the first control hidden for lack of room, -1 none
    };
    const Case cases[] = {
        {kHorz | kHorzDock | kCommit, 3, -1},
        {kHorz | kHorzDock | kCommit | kHideWrap, -1, 5},
    };
    for (const Case& c : cases) {
        TestBar test(8, CSize(23, 22));
        test.At(3)->SetBeginGroup(TRUE);
        // Room for five buttons and the group gap.
        const CSize sz = test.Controls()->CalcDynamicSize(nullptr, 5 * 23 + 6 + 4, c.dwMode, kNoBorder);
        for (int i = 0; i < 8; i++) {
            EXPECT_EQ(i == c.nWrapAt, test.At(i)->IsWrap()) << i;
            const BOOL bHidden = c.nFirstHidden >= 0 && i >= c.nFirstHidden;
            EXPECT_EQ(bHidden, (test.At(i)->GetHideFlags() & CXTPControl::xtpNoRoom) != 0) << i;
        }
        if (c.nWrapAt >= 0) {
            // The second row starts below the first and the group gap.
            EXPECT_EQ(CRect(0, 28, 23, 50), test.At(3)->GetRect());
            EXPECT_EQ(50, sz.cy);
        } else {
            EXPECT_EQ(22, sz.cy);
            EXPECT_EQ(CRect(98, 0, 121, 22), test.At(4)->GetRect());
        }
    }
}

TEST(CXTPControlsLayoutTest, NewRowFlagEmptyBarAndFloatingWidth)
{
    TestBar flagged(3, CSize(23, 22));
    flagged.At(1)->SetFlags(CXTPControl::davControlNewRow);
    flagged.Controls()->CalcDynamicSize(nullptr, 1000, kHorz | kHorzDock | kCommit, kNoBorder);
    EXPECT_TRUE(flagged.At(1)->IsWrap());
    EXPECT_FALSE(flagged.At(2)->IsWrap());
    EXPECT_EQ(CRect(0, 22, 23, 44), flagged.At(1)->GetRect());

    TestBar empty(1, CSize(23, 22));
    empty.At(0)->SetVisible(FALSE);
    EXPECT_EQ(CSize(27, 60), empty.Controls()->CalcDynamicSize(nullptr, 100, kHorzDock, CRect(2, 2, 2, 2), 60));
    EXPECT_EQ(CSize(60, 26), empty.Controls()->CalcDynamicSize(nullptr, 100, 0, CRect(2, 2, 2, 2), 60));

    // Six buttons asked to float 100 wide take two rows of three.
    TestBar floating(6, CSize(23, 22));
    const CSize sz = floating.Controls()->CalcDynamicSize(nullptr, 100, kHorz | kCommit, kNoBorder);
    EXPECT_EQ(CSize(69, 44), sz);
    EXPECT_TRUE(floating.At(3)->IsWrap());
}

TEST(CXTPControlsLayoutTest, StretchedControlsShareTheFreeSpace)
{
    TestBar test(2, CSize(23, 22));
    test.At(0)->SetFlags(0x20);
    test.At(1)->SetFlags(0x20);
    const CSize sz = test.Controls()->CalcDynamicSize(nullptr, 57, kHorz | kHorzDock | kCommit | kStretch, kNoBorder);
    EXPECT_EQ(57, sz.cx);
    EXPECT_EQ(CRect(0, 0, 28, 22), test.At(0)->GetRect());
    EXPECT_EQ(CRect(28, 0, 57, 22), test.At(1)->GetRect());
}

TEST(CXTPControlsLayoutTest, MenusBreakIntoColumnsAndClipWideItems)
{
    TestBar test(5, CSize(40, 20));
    test.bar.SetType(CXTPCommandBar::xtpBarTypePopup);
    const CSize sz = test.Controls()->CalcPopupSize(nullptr, 70, 0, CRect(1, 1, 1, 1));
    EXPECT_EQ(CRect(1, 41, 41, 61), test.At(2)->GetRect());
    EXPECT_TRUE(test.At(3)->IsWrap());
    EXPECT_EQ(CRect(41, 1, 81, 21), test.At(3)->GetRect());
    EXPECT_EQ(CSize(82, 62), sz);
    EXPECT_EQ(CRect(41, 1, 81, 61), test.At(4)->GetRowRect());

    RECT rcWork = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    TestBar wide(1, CSize(5000, 20));
    wide.Controls()->CalcPopupSize(nullptr, 0, 0, kNoBorder);
    EXPECT_EQ(rcWork.right / 3, wide.At(0)->GetRect().Width());
}

TEST(CXTPControlsLayoutTest, APopupLaidOutAsAToolbarIsBisectedTowardASquare)
{
    TestBar test(16, CSize(23, 22));
    test.bar.SetMRUWidth(0); // no remembered width
    const CSize sz = test.Controls()->CalcDynamicSize(nullptr, 0, kHorz | kCommit | 0x100, kNoBorder);
    // One control a row would be 23 x 352; the search settles at three a row.
    EXPECT_EQ(CSize(69, 132), sz);
    EXPECT_TRUE(test.At(3)->IsWrap());
    EXPECT_FALSE(test.At(2)->IsWrap());
}
