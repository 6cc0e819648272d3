/*
 * Checks how a ribbon group is measured, narrowed and placed, by laying out real groups on a
 * ribbon and comparing control sizes, rectangles, flags and, in one test, painted pixels. The
 * fixture supplies a ribbon with one tab and large icons, and its helpers build groups from id
 * lists and turn the outcome into short strings such as "4333". Single-group tests drive a group
 * by hand in the order BeginLayout, CalcWidth, optional Reduce calls, ArrangeControls where
 * positions matter, then EndLayout. Tests of several groups, scrolling or galleries go through
 * CalcLayout of the tab's groups instead. Expected positions are built from DPI-scaled values and
 * paint manager heights, so they follow the display.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

namespace {

// Ids 100 to 119 have 32-pixel icons and so start as large buttons; other ids start as middle ones.
constexpr int kLargeFirst = 100;
constexpr int kLargeCount = 20;

// Each test gets a fresh ribbon scope and an empty tab, because the framework builds a new fixture
// object per test. Only the class registration is shared by the suite.
class RibbonGroupTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the ribbon classes are registered before
    // any fixture object creates its ribbon.
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    void SetUp() override
    {
        // A fatal assertion here ends SetUp and the test body is skipped, so the lines below and
        // the tests can use the ribbon without a null check.
        ASSERT_NE(nullptr, m_scope.Ribbon());
        CClientDC dc(nullptr);
        CBitmap bmp;
        // One strip of 20 cells, 640 by 32 pixels. Nothing is drawn into it, because these tests
        // depend on the size of the icons and not on their picture.
        bmp.CreateCompatibleBitmap(&dc, 32 * kLargeCount, 32);
        // The ids stand in the same order as the cells of the strip: cell 0 belongs to 100 and
        // cell 19 to 119. An id outside this list, such as 200, gets no large icon from here.
        std::vector<UINT> ids;
        for (int i = 0; i < kLargeCount; i++)
            ids.push_back(kLargeFirst + i);
        // The icons must be in place before controls are added and measured, since the sizes the
        // tests expect ("4" for id 100, "3" for id 200) depend on them.
        m_scope.Ribbon()->GetImageManager()->SetIcons(bmp, ids.data(), kLargeCount, CSize(32, 32),
                                                      CXTPImageManager::xtpImageNormal, FALSE);
        m_pTab = m_scope.Ribbon()->AddTab(L"Home");
    }

    // A group of controls given by id (0 a begin-group before the next one).
    CXTPRibbonGroup* AddGroup(std::initializer_list<int> ids, LPCTSTR lpszCaption = L"G")
    {
        // The group always goes into the fixture's tab, so a test that loops over cases has to
        // empty that tab itself.
        CXTPRibbonGroup* pGroup = m_pTab->AddGroup(lpszCaption);
        BOOL bBeginGroup = FALSE;
        for (int nId : ids) {
            // A zero adds no control and only marks the next one. {100, 0, 101, 102} gives three
            // controls, of which the second, 101, begins a group; positions in the group therefore
            // count without the zeros.
            if (nId == 0) {
                bBeginGroup = TRUE;
                continue;
            }
            // Ids from 1000 up become galleries and lower ones buttons, which lets one plain list
            // describe mixed groups.
            const int nType = nId >= 1000 ? CXTPControl::xtpControlGallery : CXTPControl::xtpControlButton;
            CXTPControl* pControl = pGroup->Add(nType, nId);
            if (pControl != nullptr)
                pControl->SetBeginGroup(bBeginGroup);
            // The mark is used up by one control, otherwise all the later ones would begin a group
            // too.
            bBeginGroup = FALSE;
        }
        return pGroup;
    }

    // The group's ribbon sizes as digits, "R" when it is reduced.
    static std::string Sizes(CXTPRibbonGroup* pGroup)
    {
        // Tested first, because for a reduced group the sizes of the single controls are not what
        // is shown; the result is then "R" whatever the group holds.
        if (pGroup->IsReduced())
            return "R";
        std::string s;
        // Builds one digit per control in group order. In the expectations 4 is large, 3 middle
        // and 2 small, so "4333" is a large control followed by three middle ones. The conversion
        // holds for sizes 0 to 9.
        for (int i = 0; i < pGroup->GetCount(); i++)
            s += static_cast<char>('0' + pGroup->GetAt(i)->GetRibbonSize());
        return s;
    }

    RibbonScope m_scope;
    // Set in SetUp once the ribbon is known to exist; AddGroup relies on it.
    CXTPRibbonTab* m_pTab = nullptr;
};

} // namespace

// Calls Reduce once per case at a single level, so each row shows what that level does by itself
// to an untouched group. Both the return value and the resulting sizes are checked, since a
// refused reduction must also leave the controls alone.
TEST_F(RibbonGroupTest, EachLevelReducesWhatItMayAndNoMore)
{
    // The first three members describe the input, the last two the expected return value of Reduce
    // and the expected string from Sizes.
    struct Case
    {
        const char* pszName;
        std::initializer_list<int> ids;
        int nLevel;
        BOOL bReduced;
        const char* pszSizes;
    };
    // Level 0 needs a run of at least three large controls. {100, 0, 101, 102} splits into runs of
    // one and two, so nothing changes, while one more control after the zero gives a run of three
    // and "4333". At level 2, four middle controls fill one column of three and leave one over:
    // the full column becomes small and the leftover stays middle, hence "2223".
    const Case cases[] = {
        {"three large become middle", {100, 101, 102}, 0, TRUE, "333"},
        {"two controls never reduce at 0", {100, 101}, 0, FALSE, "44"},
        {"two controls never reduce at 1", {100, 101}, 1, FALSE, "44"},
        {"a begin-group ends a run", {100, 0, 101, 102}, 0, FALSE, "444"},
        {"a run after the begin-group", {100, 0, 101, 102, 103}, 0, TRUE, "4333"},
        {"level 1 takes middle and large", {200, 201, 100}, 1, TRUE, "333"},
        {"level 2 makes the last full column small", {200, 201, 202, 203}, 2, TRUE, "2223"},
        {"a gallery collapses at level 2", {100, 1000}, 2, TRUE, "44"},
        {"the group becomes a popup at level 3", {100, 101}, 3, TRUE, "R"},
        {"one control never becomes a popup", {100}, 3, FALSE, "4"},
    };
    CClientDC dc(nullptr);
    for (const Case& c : cases) {
        // Reductions change the group's state, so every case starts with a new group in an empty
        // tab.
        m_pTab->GetGroups()->RemoveAll();
        // The empty caption matters: a caption wider than the controls can be shortened at level
        // 2, and that would count as a reduction and hide what the controls do.
        CXTPRibbonGroup* pGroup = AddGroup(c.ids, L"");
        pGroup->BeginLayout(&dc);
        pGroup->CalcWidth(&dc);
        // The second argument is the width to save in pixels. Asking for 1 is the smallest
        // request, so a TRUE comes from the first step the level allows.
        EXPECT_EQ(c.bReduced, pGroup->Reduce(c.nLevel, 1)) << c.pszName;
        // One side is a std::string, so the texts are compared by content and not by pointer.
        EXPECT_EQ(c.pszSizes, Sizes(pGroup)) << c.pszName;
        pGroup->EndLayout();
    }
}

// Covers the case where the caption, not the controls, sets the group's width. The width can then
// shrink pixel by pixel until the controls set it, and no further.
TEST_F(RibbonGroupTest, ACaptionWiderThanTheControlsIsOnlyShortened)
{
    CXTPRibbonGroup* pGroup = AddGroup({200}, L"A caption far wider than its one control");
    CClientDC dc(nullptr);
    pGroup->BeginLayout(&dc);
    // The starting width, governed by the long caption; the later widths are measured against it.
    const int nFull = pGroup->CalcWidth(&dc);
    // Level 0 has nothing to take from a single middle control and does not touch the caption.
    EXPECT_FALSE(pGroup->Reduce(0, 10));
    EXPECT_TRUE(pGroup->Reduce(2, 10));
    // The caption gives up exactly the requested 10 pixels, not a fixed step, and a new CalcWidth
    // reports the shortened width.
    EXPECT_EQ(nFull - 10, pGroup->CalcWidth(&dc));
    // A request far beyond what is there still succeeds, but is cut off at the width the controls
    // need.
    EXPECT_TRUE(pGroup->Reduce(2, 100000));
    const int nControls = pGroup->CalcWidth(&dc);
    // Guards the meaning of the step above: the width must have fallen below the first reduction,
    // so there really was more caption to shorten.
    EXPECT_LT(nControls, nFull - 10);
    // Once the controls set the width, even one pixel is refused and the width stays as it was. A
    // caller that loops while Reduce succeeds depends on this to come to an end.
    EXPECT_FALSE(pGroup->Reduce(2, 1));
    EXPECT_EQ(nControls, pGroup->CalcWidth(&dc));
    pGroup->EndLayout();
}

// With centering on, the height left over in a column is shared between the gaps above, between
// and below its controls. Here 70 - 2 * 20 = 30 pixels go over three gaps, 10 each.
TEST_F(RibbonGroupTest, CenteringSpreadsAColumnsFreeHeight)
{
    CXTPRibbonBar* pRibbon = m_scope.Ribbon();
    const int nCaption = pRibbon->GetRibbonPaintManager()->GetGroupCaptionHeight();
    // The column's space is groups height - 7 - caption - 3: 70 for two 20-pixel controls.
    pRibbon->SetGroupsHeight(80 + nCaption);
    CXTPRibbonGroup* pGroup = AddGroup({200, 201});
    pGroup->SetControlsCentering(TRUE);
    for (int i = 0; i < 2; i++) {
        // Fixed sizes replace the measured ones, so that the sum does not depend on the font or
        // theme.
        pGroup->GetAt(i)->SetHeight(20);
        pGroup->GetAt(i)->SetWidth(30);
    }
    CClientDC dc(nullptr);
    pGroup->BeginLayout(&dc);
    const int nWidth = pGroup->CalcWidth(&dc);
    // Arranged at the origin, so the rectangles read below are offsets from the group's own
    // corner.
    pGroup->ArrangeControls(nWidth, CPoint(0, 0));
    pGroup->EndLayout();
    const CRect rc0 = pGroup->GetAt(0)->GetRect();
    const CRect rc1 = pGroup->GetAt(1)->GetRect();
    EXPECT_EQ(rc0.left, rc1.left);
    // The column starts a scaled 2 pixels below the group's top, which has to come off before the
    // gap is compared.
    EXPECT_EQ(10, rc0.top - DAVGetDpiHelper()->ScaleY(2));
    EXPECT_EQ(10, rc1.top - rc0.bottom);
    // The gap below the last control. At 100% scale the column runs from 2 to 72 and the second
    // control ends at 2 + 10 + 20 + 10 + 20 = 62, which leaves 10.
    EXPECT_EQ(10, 70 + DAVGetDpiHelper()->ScaleY(2) - rc1.bottom);
}

// Runs one pair of groups through a shrinking and then growing width. The steps build on each
// other: the reduced sizes, the scroll offset and the button states carry over from one CalcLayout
// to the next.
TEST_F(RibbonGroupTest, TheRightmostGroupReducesFirstAndOffsetsAreClamped)
{
    CXTPRibbonBar* pRibbon = m_scope.Ribbon();
    CXTPRibbonGroup* pLeft = AddGroup({100, 101, 102});
    CXTPRibbonGroup* pRight = AddGroup({103, 104, 105});
    CClientDC dc(nullptr);
    CXTPRibbonGroups* pGroups = m_pTab->GetGroups();

    pGroups->CalcLayout(&dc, 2000, CRect(0, 0, 0, 0));
    EXPECT_EQ("444", Sizes(pLeft));
    EXPECT_EQ("444", Sizes(pRight));
    // The right edge of the last group is the width at which both groups just fit unreduced; the
    // next layout goes 10 pixels below it.
    const int nFull = pRight->GetRect().right;
    EXPECT_FALSE(pRibbon->IsScrollLeftVisible());
    EXPECT_FALSE(pRibbon->IsScrollRightVisible());

    pGroups->CalcLayout(&dc, nFull - 10, CRect(0, 0, 0, 0));
    EXPECT_EQ("444", Sizes(pLeft));
    // One step in the right group saves enough, so the left group keeps its large controls.
    EXPECT_EQ("333", Sizes(pRight));

    // Too narrow for anything: every group ends as a popup and the rest scrolls.
    pRibbon->SetGroupsScrollPos(100000);
    pGroups->CalcLayout(&dc, 20, CRect(0, 0, 0, 0));
    EXPECT_EQ("R", Sizes(pLeft));
    EXPECT_EQ("R", Sizes(pRight));
    // The requested 100000 is pulled back to the largest useful offset, which is read back here
    // rather than computed.
    const int nScroll = pGroups->GetScrollPos();
    EXPECT_GT(nScroll, 0);
    // At the largest offset nothing is hidden on the right, so only the left button is needed.
    EXPECT_TRUE(pRibbon->IsScrollLeftVisible());
    EXPECT_FALSE(pRibbon->IsScrollRightVisible());
    // One pixel before the end there is hidden content on both sides, and both buttons must show.
    pRibbon->SetGroupsScrollPos(nScroll - 1);
    pGroups->CalcLayout(&dc, 20, CRect(0, 0, 0, 0));
    EXPECT_TRUE(pRibbon->IsScrollLeftVisible());
    EXPECT_TRUE(pRibbon->IsScrollRightVisible());

    // Room again: the offset returns to 0 whatever is requested.
    pGroups->CalcLayout(&dc, 4000, CRect(0, 0, 0, 0));
    // With enough width nothing is left to scroll, so the offset that was still set from the
    // narrow layout must not survive.
    EXPECT_EQ(0, pGroups->GetScrollPos());
    EXPECT_FALSE(pRibbon->IsScrollLeftVisible());

    // No groups: both buttons go and the offset stays.
    pRibbon->ShowScrollButtons(TRUE, TRUE);
    // Both buttons were switched on just before, so the checks below fail if a layout without
    // groups merely leaves them as they are.
    pGroups->RemoveAll();
    pGroups->CalcLayout(&dc, 20, CRect(0, 0, 0, 0));
    EXPECT_FALSE(pRibbon->IsScrollLeftVisible());
    EXPECT_FALSE(pRibbon->IsScrollRightVisible());
}

// The option button and the popup button exist side by side for the whole life of the group, and
// the layout decides which one is visible. A wide layout shows the option button and a narrow one
// the popup button.
TEST_F(RibbonGroupTest, TheOptionButtonSitsInTheCaptionAndAReducedGroupShowsItsPopupButton)
{
    CXTPRibbonGroup* pGroup = AddGroup({100, 101});
    pGroup->ShowOptionButton(TRUE);
    CXTPControl* pOption = static_cast<CXTPControl*>(pGroup->GetControlGroupOption());
    CXTPControl* pPopup = static_cast<CXTPControl*>(pGroup->GetControlGroupPopup());
    CXTPControls* pControls = m_scope.Ribbon()->GetControls();
    // A group's controls live in the ribbon's own collection, not in one of the group. The test
    // cannot go on sensibly if the option button is elsewhere.
    ASSERT_EQ(pControls, pOption->GetControls());
    // The option button follows directly after the last control of the group, so index order
    // matches group order.
    EXPECT_EQ(pGroup->GetAt(1)->GetIndex() + 1, pOption->GetIndex());

    CClientDC dc(nullptr);
    m_pTab->GetGroups()->CalcLayout(&dc, 2000, CRect(0, 0, 0, 0));
    EXPECT_TRUE(pOption->IsVisible());
    EXPECT_FALSE(pPopup->IsVisible());
    const CRect rcGroup = pGroup->GetRect();
    const CRect rcOption = pOption->GetRect();
    // The button is tied to the lower right corner of the group, a scaled 2 pixels in from both
    // edges.
    EXPECT_EQ(rcGroup.right - DAVGetDpiHelper()->ScaleX(2), rcOption.right);
    EXPECT_EQ(rcGroup.bottom - DAVGetDpiHelper()->ScaleY(2), rcOption.bottom);

    // Ten pixels cannot hold the two controls, which forces the group into its popup form.
    m_pTab->GetGroups()->CalcLayout(&dc, 10, CRect(0, 0, 0, 0));
    EXPECT_EQ("R", Sizes(pGroup));
    EXPECT_FALSE(pOption->IsVisible());
    EXPECT_TRUE(pPopup->IsVisible());
    // In that form the popup button covers the whole group, and the group's own controls are
    // hidden.
    EXPECT_EQ(pGroup->GetRect(), pPopup->GetRect());
    EXPECT_FALSE(pGroup->GetAt(0)->IsVisible());

    // The buttons belong to the group for good.
    pControls->Remove(pOption);
    pControls->Remove(pPopup);
    // Remove on the collection has no effect on these two: both still report it as theirs.
    EXPECT_EQ(pControls, pOption->GetControls());
    EXPECT_EQ(pControls, pPopup->GetControls());
    // Counted after the two Remove calls, so the difference below comes from removing the group
    // alone.
    const int nCount = pControls->GetCount();
    m_pTab->GetGroups()->RemoveAll();
    // The group takes four controls with it: its two buttons, the option button and the popup
    // button.
    EXPECT_EQ(nCount - 4, pControls->GetCount());
}

namespace {

// Grouped controls as letters, "|" where a row starts.
std::string Rows(CXTPRibbonGroup* pGroup)
{
    std::string s;
    for (int i = 0; i < pGroup->GetCount(); i++) {
        // The first control opens the first row anyway, so its wrap mark is left out and the text
        // never starts with a bar. Five controls with a wrap at index 2 give "AB|CDE".
        if (i > 0 && pGroup->GetAt(i)->IsWrap())
            s += '|';
        s += static_cast<char>('A' + i);
    }
    return s;
}

} // namespace

// With grouping on, whole runs of controls are spread over two or three rows. The height decides
// whether a second row is possible, a flagged control forces a new row regardless, and Reduce
// exchanges two rows for three to save width.
TEST_F(RibbonGroupTest, GroupedControlsBreakIntoRowsAtRunStarts)
{
    CXTPRibbonBar* pRibbon = m_scope.Ribbon();
    CXTPRibbonPaintManager* pPaintManager = pRibbon->GetRibbonPaintManager();
    const int nEdit = pPaintManager->GetEditHeight();
    const int nCaption = pPaintManager->GetGroupCaptionHeight();
    // Together with the caption this is the part of the groups height that rows cannot use.
    const int nNine = DAVGetDpiHelper()->ScaleY(9);
    struct Case
    {
        const char* pszName;
        std::initializer_list<int> ids; // 0: a begin-group before the next one
        int nFlaggedIndex; // control with the new-row option flag, -1 none
        int nHeight; // free height in tenths of an edit height, plus nExtra pixels
        int nExtra;
        BOOL bReduceToThreeRows;
        const char* pszRows;
    };
    // The heights sit next to the limits. 20 tenths plus 10 pixels holds two rows with room to
    // spare, while 20 tenths minus 1 pixel is one short and keeps everything in one row. 30 tenths
    // plus 3 could hold three rows, yet the group starts with two wider ones until it is reduced.
    const Case cases[] = {
        {"two runs share two rows", {200, 201, 0, 202, 203}, -1, 20, 10, FALSE, "AB|CD"},
        {"too low for two rows", {200, 201, 0, 202, 203}, -1, 20, -1, FALSE, "ABCD"},
        {"a flagged control always starts a row", {200, 201, 202, 203}, 1, 20, -1, FALSE, "A|BCD"},
        {"a run is never split", {200, 201, 202, 0, 203}, -1, 20, 10, FALSE, "ABC|D"},
        {"six runs in two rows", {200, 0, 201, 0, 202, 0, 203, 0, 204, 0, 205}, -1, 30, 3, FALSE, "ABC|DEF"},
        {"six runs in three rows", {200, 0, 201, 0, 202, 0, 203, 0, 204, 0, 205}, -1, 30, 3, TRUE, "AB|CD|EF"},
    };
    CClientDC dc(nullptr);
    for (const Case& c : cases) {
        m_pTab->GetGroups()->RemoveAll();
        // Multiplied before dividing, so tenths are not lost: an edit height of 22 with 30 tenths
        // and 3 extra pixels gives 660 / 10 + 3 = 69.
        const int nAvailable = nEdit * c.nHeight / 10 + c.nExtra;
        // Adds back what the group takes off again, so that exactly nAvailable pixels are left for
        // the rows.
        pRibbon->SetGroupsHeight(nAvailable + nCaption + nNine);
        CXTPRibbonGroup* pGroup = AddGroup(c.ids, L"");
        pGroup->SetControlsGrouping(TRUE);
        for (int i = 0; i < pGroup->GetCount(); i++) {
            pGroup->GetAt(i)->SetWidth(30);
            // Every control is one edit height tall, which makes a row exactly that high.
            pGroup->GetAt(i)->SetHeight(nEdit);
            if (i == c.nFlaggedIndex)
                pGroup->GetAt(i)->SetFlags(0x80);
        }
        pGroup->BeginLayout(&dc);
        pGroup->CalcWidth(&dc);
        if (c.bReduceToThreeRows) {
            // The first call goes from two rows to three. The second has no further step at this
            // level and must say so.
            EXPECT_TRUE(pGroup->Reduce(1, 1)) << c.pszName;
            EXPECT_FALSE(pGroup->Reduce(1, 1)) << c.pszName;
        }
        // Measured again because the number of rows, and with it the width, may have changed since
        // the first CalcWidth; ArrangeControls has to get the current one.
        const int nWidth = pGroup->CalcWidth(&dc);
        pGroup->ArrangeControls(nWidth, CPoint(0, 0));
        pGroup->EndLayout();
        EXPECT_EQ(c.pszRows, Rows(pGroup)) << c.pszName;
        // Rows are one edit height apart plus the share of the free height.
        const int nTop = pGroup->GetAt(0)->GetRect().top;
        for (int i = 1; i < pGroup->GetCount(); i++) {
            const CRect rc = pGroup->GetAt(i)->GetRect();
            // A control that does not wrap stands level with its predecessor. One that wraps lies
            // at least one edit height below the first row, so rows cannot overlap it.
            if (!pGroup->GetAt(i)->IsWrap())
                EXPECT_EQ(pGroup->GetAt(i - 1)->GetRect().top, rc.top) << c.pszName;
            else
                EXPECT_GE(rc.top - nTop, nEdit) << c.pszName;
            EXPECT_LE(rc.bottom, nAvailable + nEdit) << c.pszName;
        }
    }
}

// Pins down where odd pixels go when the free height does not divide evenly over the gaps.
TEST_F(RibbonGroupTest, ThreeRowsSpreadTheFreeHeightEvenly)
{
    CXTPRibbonBar* pRibbon = m_scope.Ribbon();
    CXTPRibbonPaintManager* pPaintManager = pRibbon->GetRibbonPaintManager();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nEdit = pPaintManager->GetEditHeight();
    // Three free pixels over four gaps: 1 above the first row, then 0, 1 and 1.
    pRibbon->SetGroupsHeight(3 * nEdit + 3 + pPaintManager->GetGroupCaptionHeight() + pDpi->ScaleY(9));
    CXTPRibbonGroup* pGroup = AddGroup({200, 0, 201, 0, 202, 0, 203, 0, 204, 0, 205}, L"");
    pGroup->SetControlsGrouping(TRUE);
    for (int i = 0; i < pGroup->GetCount(); i++) {
        pGroup->GetAt(i)->SetWidth(30);
        pGroup->GetAt(i)->SetHeight(nEdit);
    }
    CClientDC dc(nullptr);
    pGroup->BeginLayout(&dc);
    pGroup->CalcWidth(&dc);
    // The six runs start in two rows; this step brings the third. Its result is not tested here,
    // because the row check further down would fail without it.
    pGroup->Reduce(1, 1);
    const int nWidth = pGroup->CalcWidth(&dc);
    pGroup->ArrangeControls(nWidth, CPoint(0, 0));
    pGroup->EndLayout();
    // The positions below take controls 0, 2 and 4 as the row starts, so a different split has to
    // stop the test.
    ASSERT_EQ("AB|CD|EF", Rows(pGroup));
    const int nTop = pDpi->ScaleY(2);
    EXPECT_EQ(nTop + 1, pGroup->GetAt(0)->GetRect().top);
    EXPECT_EQ(nTop + nEdit + 1, pGroup->GetAt(2)->GetRect().top);
    // With an edit height of 22 the rows start 1, 23 and 46 pixels below nTop: the gap between the
    // first two rows gets no extra pixel, the next gap gets one.
    EXPECT_EQ(nTop + 2 * nEdit + 2, pGroup->GetAt(4)->GetRect().top);
    // Runs of a row stand 3 pixels apart, and the group is as wide as its widest row.
    const int nLeft = pGroup->GetAt(0)->GetRect().left;
    EXPECT_EQ(nLeft + 30 + pDpi->ScaleX(3), pGroup->GetAt(1)->GetRect().left);
    // Each row holds two 30-pixel controls and one gap. With the scaled 4 pixels that the group
    // adds, that makes 67 at 100% scale.
    EXPECT_EQ(nWidth, 60 + pDpi->ScaleX(3) + pDpi->ScaleX(4));
}

// Text entries in one column get the label width of the longest label, so that their edit fields
// line up. Entries in separate columns keep their own.
TEST_F(RibbonGroupTest, StackedTextEntriesShareTheWidestLabel)
{
    struct Case
    {
        const char* pszName;
        BOOL bSecondBeginsGroup;
        BOOL bEqualized;
    };
    const Case cases[] = {
        {"one column", FALSE, TRUE},
        {"two columns", TRUE, FALSE},
    };
    CClientDC dc(nullptr);
    for (const Case& c : cases) {
        m_pTab->GetGroups()->RemoveAll();
        CXTPRibbonGroup* pGroup = m_pTab->AddGroup(L"");
        CXTPControl* pShort = pGroup->Add(CXTPControl::xtpControlEdit, 300);
        CXTPControl* pLong = pGroup->Add(CXTPControl::xtpControlComboBox, 301);
        ASSERT_NE(nullptr, pShort);
        ASSERT_NE(nullptr, pLong);
        pShort->SetCaption(L"A");
        pLong->SetCaption(L"A much longer label");
        // Both are given ample width, so the label is not squeezed by the control itself.
        pShort->SetWidth(200);
        pLong->SetWidth(200);
        // Beginning a group moves the second entry to a column of its own, which is the only
        // difference between the two cases.
        pLong->SetBeginGroup(c.bSecondBeginsGroup);
        m_pTab->GetGroups()->CalcLayout(&dc, 2000, CRect(0, 0, 0, 0));
        const int nShort = pShort->GetNaturalLabelWidth();
        const int nLong = pLong->GetNaturalLabelWidth();
        // If both labels were equally wide the checks below would pass without proving anything.
        ASSERT_LT(nShort, nLong) << c.pszName;
        // The entry with the longest label has its natural width in either case; only the shorter
        // one can change.
        EXPECT_EQ(nLong, pLong->GetLabelWidth()) << c.pszName;
        EXPECT_EQ(c.bEqualized ? nLong : nShort, pShort->GetLabelWidth()) << c.pszName;
        // Measuring again leaves the shared width in place.
        pShort->GetSize(&dc);
        EXPECT_EQ(c.bEqualized ? nLong : nShort, pShort->GetLabelWidth()) << c.pszName;
    }
}

// A group added with an id is tied to the action of that id, and both its buttons share that one
// action. The group's caption fills in a new action but does not overwrite an existing one.
TEST_F(RibbonGroupTest, TheGroupsButtonsRunTheGroupsAction)
{
    CXTPCommandBars* pCommandBars = m_scope.Frame()->GetCommandBars();
    // Switched on before any group is added, since adding the group is what ties its buttons to an
    // action.
    pCommandBars->EnableActions(TRUE);
    // This action exists with its own caption before its group does, which sets up the second half
    // of the test.
    pCommandBars->CreateAction(501)->SetCaption(L"Own caption");

    CXTPRibbonGroup* pGroup = m_pTab->AddGroup(L"Clipboard", 500);
    CXTPControlAction* pAction = pCommandBars->FindAction(500);
    ASSERT_NE(nullptr, pAction);
    EXPECT_EQ(CString(L"Clipboard"), pAction->GetCaption());
    EXPECT_EQ(pAction, static_cast<CXTPControl*>(pGroup->GetControlGroupOption())->GetAction());
    EXPECT_EQ(pAction, static_cast<CXTPControl*>(pGroup->GetControlGroupPopup())->GetAction());

    CXTPRibbonGroup* pOther = m_pTab->AddGroup(L"Font", 501);
    // Adding the group as "Font" left the earlier caption in place.
    EXPECT_EQ(CString(L"Own caption"), pCommandBars->FindAction(501)->GetCaption());
    EXPECT_EQ(pCommandBars->FindAction(501), static_cast<CXTPControl*>(pOther->GetControlGroupPopup())->GetAction());
}

// ArrangeInRow works from the group's rectangle and the control sizes alone, so the test sets both
// by hand and runs no layout before it.
TEST_F(RibbonGroupTest, ArrangeInRowPlacesVisibleControlsSideBySide)
{
    CXTPRibbonGroup* pGroup = AddGroup({200, 201, 202});
    for (int i = 0; i < 3; i++) {
        // Three different widths, 20, 30 and 40, so that a mix-up of controls would show in the
        // rectangles.
        pGroup->GetAt(i)->SetWidth(20 + 10 * i);
        pGroup->GetAt(i)->SetHeight(22);
    }
    pGroup->GetAt(1)->SetVisible(FALSE);
    pGroup->SetRect(CRect(100, 50, 300, 150));
    CClientDC dc(nullptr);
    pGroup->ArrangeInRow(&dc);
    const int nLeft = 100 + DAVGetDpiHelper()->ScaleX(4);
    // The row begins one caption height below the group's top edge.
    const int nTop = 50 + m_scope.Ribbon()->GetRibbonPaintManager()->GetGroupCaptionHeight();
    EXPECT_EQ(CRect(nLeft, nTop, nLeft + 20, nTop + 22), pGroup->GetAt(0)->GetRect());
    // The hidden 30-pixel control takes no room: the third starts right after the first, at 20,
    // and ends at 20 + 40 = 60.
    EXPECT_EQ(CRect(nLeft + 20, nTop, nLeft + 60, nTop + 22), pGroup->GetAt(2)->GetRect());
}

// Paints a group into a bitmap and reads two pixels back, once for separate columns and once for
// grouped controls in one row. The place of the line is worked out from the arranged rectangles,
// so the layout has to be right first.
TEST_F(RibbonGroupTest, SeparatorsStandBeforeControlsThatBeginAGroup)
{
    // The lines are the Office 2000 theme's, whichever theme an earlier test left installed.
    DAVRegisterThemeClasses();
    CXTPPaintManager::SetTheme(0);
    CXTPRibbonBar* pRibbon = m_scope.Ribbon();
    CXTPRibbonPaintManager* pPaintManager = pRibbon->GetRibbonPaintManager();
    CXTPPaintManager* pBarPaintManager = pRibbon->GetPaintManager();
    // Too low for a second row of grouped controls: both share one.
    pRibbon->SetGroupsHeight(pPaintManager->GetEditHeight() + 5 + pPaintManager->GetGroupCaptionHeight() +
                             DAVGetDpiHelper()->ScaleY(9));
    struct Case
    {
        const char* pszName;
        BOOL bGrouping;
        int nLineOffset; // the first line's x from the first control's right edge
    };
    // Columns stand 6 pixels apart with the line 4 left of the second; grouped runs 3 apart with it in the middle.
    const Case cases[] = {
        {"columns", FALSE, DAVGetDpiHelper()->ScaleX(6) - 4},
        {"grouped controls", TRUE, DAVGetDpiHelper()->ScaleX(3) / 2 - 1},
    };
    CClientDC screen(nullptr);
    for (const Case& c : cases) {
        m_pTab->GetGroups()->RemoveAll();
        CXTPRibbonGroup* pGroup = AddGroup({200, 0, 201});
        pGroup->SetControlsGrouping(c.bGrouping);
        for (int i = 0; i < 2; i++) {
            pGroup->GetAt(i)->SetWidth(30);
            pGroup->GetAt(i)->SetHeight(22);
        }
        m_pTab->GetGroups()->CalcLayout(&screen, 2000, CRect(0, 0, 0, 0));
        const CRect rcFirst = pGroup->GetAt(0)->GetRect();
        const CRect rcSecond = pGroup->GetAt(1)->GetRect();
        // On a new row there would be no gap to the left of the second control in which to look
        // for a line.
        ASSERT_FALSE(pGroup->GetAt(1)->IsWrap()) << c.pszName;
        ASSERT_GT(rcSecond.left, rcFirst.right) << c.pszName;

        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        // A new memory DC holds a single monochrome pixel; a bitmap made for the screen is needed
        // before colours can be drawn and read back.
        bmp.CreateCompatibleBitmap(&screen, 400, 200);
        CBitmap* pOld = dc.SelectObject(&bmp);
        const CRect rcAll(0, 0, 400, 200);
        // An unusual background colour, so that a pixel nobody painted is not taken for part of
        // the line.
        dc.FillSolidRect(&rcAll, RGB(1, 2, 3));
        pGroup->Draw(&dc, rcAll);
        // The right edge of a rectangle lies just outside it, so offset 0 is the first pixel after
        // the control.
        const int x = rcFirst.right + c.nLineOffset;
        const int y = (rcSecond.top + rcSecond.bottom) / 2;
        // The separator is two pixels wide, with colour 16 on the left and colour 20 beside it.
        // Both are taken from the theme and not written out here.
        EXPECT_EQ(pBarPaintManager->GetColor(16), dc.GetPixel(x, y)) << c.pszName;
        EXPECT_EQ(pBarPaintManager->GetColor(20), dc.GetPixel(x + 1, y)) << c.pszName;
        // The bitmap is destroyed before the DC, and GDI does not delete a bitmap that is still
        // selected, so the old one goes back first.
        dc.SelectObject(pOld);
    }
}

// A single layout gives the spare width to one gallery, starting from the right. A second layout
// is needed before the next gallery gets its turn.
TEST_F(RibbonGroupTest, OnlyTheRightmostResizableGalleryGrowsInOneLayout)
{
    struct Gallery
    {
        CXTPRibbonGroup* pGroup;
        CXTPControlGallery* pGallery;
    };
    std::vector<Gallery> galleries;
    for (int nId : {1000, 1001}) {
        CXTPRibbonGroup* pGroup = AddGroup({nId}, L"");
        // The cast proves that the id produced a real gallery and stops the test before the
        // gallery calls if it did not.
        auto* pGallery = dynamic_cast<CXTPControlGallery*>(pGroup->GetAt(0));
        ASSERT_NE(nullptr, pGallery);
        auto* pItems = new CXTPControlGalleryItems;
        pItems->SetItemSize(CSize(20, 20));
        for (int i = 0; i < 10; i++)
            pItems->AddItem(i + 1, L"Item");
        pGallery->SetItems(pItems);
        // The test gives up the reference it got from new once the gallery has the items; pItems
        // is not used after this.
        pItems->InternalRelease();
        pGallery->SetResizable(1);
        // Three items wide, well below the full width, so growth is easy to tell from standing
        // still.
        pGallery->SetWidth(60);
        pGallery->SetHeight(60);
        galleries.push_back({pGroup, pGallery});
    }
    const CRect rcBorders = galleries[1].pGallery->GetBorders();
    // Wide enough for all ten items in one row: 10 * 20 = 200 pixels plus the gallery's borders.
    // Growth stops there although the layout has far more room.
    const int nFull = 20 * 10 + rcBorders.left + rcBorders.right;

    CClientDC dc(nullptr);
    m_pTab->GetGroups()->CalcLayout(&dc, 4000, CRect(0, 0, 0, 0));
    // There is room for both to grow, so the unchanged 60 shows a limit of one gallery per layout
    // and not a lack of space.
    EXPECT_EQ(60, galleries[0].pGallery->GetWidth());
    EXPECT_EQ(nFull, galleries[1].pGallery->GetWidth());
    // The placed rectangle must agree with the stored width, which means the growth happened
    // before the controls were arranged.
    EXPECT_EQ(nFull, galleries[1].pGallery->GetRect().Width());

    // The next layout finds the right one full and grows the left one.
    m_pTab->GetGroups()->CalcLayout(&dc, 4000, CRect(0, 0, 0, 0));
    EXPECT_EQ(nFull, galleries[0].pGallery->GetWidth());
}
