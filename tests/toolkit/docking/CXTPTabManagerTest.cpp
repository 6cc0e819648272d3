#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"

namespace {

// A window-less strip with its own paint manager, laid out for 400 x 100.
class TestStrip : public CXTPTabManager
{
public:
    TestStrip() : m_pPaintManager(new CXTPTabPaintManager) {}
    ~TestStrip() override
    {
        DeleteAllItems();
        m_pPaintManager->InternalRelease();
    }

    CXTPTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void Reposition() override
    {
        m_nRepositions++;
        HDC hDC = ::GetDC(nullptr);
        m_pPaintManager->RepositionTabControl(this, CDC::FromHandle(hDC), CRect(0, 0, 400, 100));
        ::ReleaseDC(nullptr, hDC);
    }
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const override { return FALSE; }
    void SetSelectedItem(CXTPTabManagerItem* pItem) override
    {
        m_selections.push_back(pItem != nullptr ? pItem->GetIndex() : -1);
        CXTPTabManager::SetSelectedItem(pItem);
    }

    CXTPTabPaintManager* m_pPaintManager;
    int m_nRepositions = 0;
    std::vector<int> m_selections;
};

} // namespace

TEST(CXTPTabManagerTest, InsertedItemsAreNumberedAndTheFirstIsSelected)
{
    TestStrip strip;
    strip.InsertItem(0, L"B");
    strip.InsertItem(0, L"A");
    strip.InsertItem(-1, L"D");
    strip.InsertItem(2, L"C");
    ASSERT_EQ(4, strip.GetItemCount());
    const wchar_t* captions[] = {L"A", L"B", L"C", L"D"};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(CString(captions[i]), strip.GetItem(i)->GetCaption());
        EXPECT_EQ(i, strip.GetItem(i)->GetIndex());
    }
    EXPECT_EQ(1, strip.GetCurSel()) << "B, the first item inserted, stays selected";
    EXPECT_EQ((std::vector<int>{0}), strip.m_selections);
}

TEST(CXTPTabManagerTest, DeletingTheSelectedItemSelectsItsNeighbour)
{
    TestStrip strip;
    for (const wchar_t* psz : {L"A", L"B", L"C"})
        strip.InsertItem(-1, psz);
    strip.SetCurSel(2);
    EXPECT_TRUE(strip.DeleteItem(2));
    EXPECT_EQ(1, strip.GetCurSel()) << "the new last item";
    EXPECT_FALSE(strip.DeleteItem(5));
    EXPECT_TRUE(strip.DeleteItem(0));
    EXPECT_TRUE(strip.DeleteItem(0));
    EXPECT_EQ(-1, strip.GetCurSel());
    EXPECT_EQ(nullptr, strip.GetSelectedItem());

    for (const wchar_t* psz : {L"A", L"B"})
        strip.InsertItem(-1, psz);
    strip.DeleteAllItems();
    EXPECT_EQ(0, strip.GetItemCount());
    EXPECT_EQ(nullptr, strip.GetSelectedItem());
}

TEST(CXTPTabManagerTest, ItemColoursCycleThroughEight)
{
    TestStrip strip;
    for (int i = 0; i < 9; i++)
        strip.InsertItem(-1, L"x");
    EXPECT_EQ(RGB(138, 168, 228), strip.GetItem(0)->GetColor());
    EXPECT_EQ(RGB(216, 171, 192), strip.GetItem(7)->GetColor());
    EXPECT_EQ(RGB(138, 168, 228), strip.GetItem(8)->GetColor()) << "the ninth item starts again";
    strip.GetItem(1)->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), strip.GetItem(1)->GetColor());
}

TEST(CXTPTabManagerTest, KeysMoveTheSelection)
{
    TestStrip strip;
    for (const wchar_t* psz : {L"A", L"B", L"C", L"D"})
        strip.InsertItem(-1, psz);
    strip.GetItem(0)->SetEnabled(FALSE);
    strip.GetItem(3)->SetVisible(FALSE);
    struct KeyCase
    {
        UINT nChar;
        BOOL bResult;
        int nSelected;
    };
    const KeyCase cases[] = {
        {VK_HOME, TRUE, 1},  // skips the disabled first item
        {VK_LEFT, TRUE, 1},  // nothing enabled before it
        {VK_RIGHT, TRUE, 2}, {VK_RIGHT, TRUE, 2}, // the hidden last item is skipped
        {VK_UP, TRUE, 2},    // a vertical key on a horizontal strip
        {VK_END, TRUE, 2},   {'A', FALSE, 2},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(c.bResult, strip.PerformKeyDown(nullptr, c.nChar)) << c.nChar;
        EXPECT_EQ(c.nSelected, strip.GetCurSel()) << c.nChar;
    }
}

TEST(CXTPTabManagerTest, LayoutPlacesItemsOneAfterAnother)
{
    TestStrip strip;
    for (const wchar_t* psz : {L"One", L"Two", L"Three"})
        strip.InsertItem(-1, psz);
    // Header margin 2, 3, 6, 0; row height at least 18 text rows + icons: 20.
    const CRect rcHeader = strip.m_rcHeaderRect;
    EXPECT_EQ(CRect(0, 0, 400, 23), rcHeader);
    int x = 2;
    for (int i = 0; i < 3; i++) {
        const CRect rc = strip.GetItem(i)->GetRect();
        EXPECT_EQ(x, rc.left) << i;
        EXPECT_EQ(3, rc.top);
        EXPECT_EQ(23, rc.bottom);
        EXPECT_EQ(rc.Width(), strip.GetItem(i)->GetLength());
        EXPECT_GT(rc.Width(), 12) << "caption plus 6 on each side";
        x = rc.right;
    }
    EXPECT_EQ(strip.GetItem(1), strip.HitTest(strip.GetItem(1)->GetRect().CenterPoint()));
    strip.GetItem(1)->SetEnabled(FALSE);
    EXPECT_EQ(nullptr, strip.HitTest(strip.GetItem(1)->GetRect().CenterPoint()));
    EXPECT_EQ(nullptr, strip.HitTest(CPoint(200, 60)));
    // The page: below the header, inside the 2-pixel frame.
    EXPECT_EQ(CRect(2, 24, 398, 98), strip.m_rcClient);
}

TEST(CXTPTabManagerTest, ColourSetChangeReachesThePaintManager)
{
    TestStrip strip;
    strip.InsertItem(-1, L"A");
    const int nBefore = strip.m_nRepositions;
    strip.SetColor(CXTPTabPaintManager::davTabColorWinNative);
    EXPECT_EQ(CXTPTabPaintManager::davTabColorWinNative, strip.GetPaintManager()->GetColor());
    EXPECT_GT(strip.m_nRepositions, nBefore);
    strip.SetColor(3);
    EXPECT_EQ(3, strip.GetPaintManager()->GetColor());
}
