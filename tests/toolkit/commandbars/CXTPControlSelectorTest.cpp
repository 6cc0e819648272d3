#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlSelector.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

// A selector in a menu at (10, 10) with cells of 20 x 20.
struct SelectorMenu
{
    SelectorMenu()
    {
        pMenu = MakeMenu(frame.Bars(), {});
        pSelector = static_cast<CXTPControlSelector*>(pMenu->GetControls()->Add(new CXTPControlSelector, 3400));
        pSelector->SetItemSize(CSize(20, 20));
        pSelector->OnCalcDynamicSize(0);
        pSelector->SetRect(CRect(10, 10, 110, 90));
        frame->m_nExecuteNotified = 0;
    }
    ~SelectorMenu() { pMenu->InternalRelease(); }

    FrameScope frame;
    CXTPPopupBar* pMenu = nullptr;
    CXTPControlSelector* pSelector = nullptr;
};

} // namespace

// A new selector shows 5 x 4 cells of 28 x 28 at 96 DPI and may grow to 12 x 12.
TEST(CXTPControlSelectorTest, Defaults)
{
    CXTPControlSelector selector;
    EXPECT_EQ(CSize(5, 4), selector.GetItemsCount());
    EXPECT_EQ(CSize(12, 12), selector.GetItemsMax());
    EXPECT_EQ(CSize(28, 28), selector.GetItemSize());
    EXPECT_EQ(CSize(0, 0), selector.GetSize(nullptr));
    selector.OnCalcDynamicSize(0);
    EXPECT_EQ(CSize(5, 4), selector.GetShownCells());
    EXPECT_EQ(CSize(140, 112), selector.GetSize(nullptr));
}

// The cells whose near edges lie before the mouse light up; each change
// notifies the site; the release chooses them and executes.
TEST(CXTPControlSelectorTest, MouseSelectsAndReleaseChooses)
{
    SelectorMenu menu;
    struct Case
    {
        CPoint pt;
        CSize szSelected;
    };
    const Case cases[] = {
        {CPoint(15, 15), CSize(1, 1)},   {CPoint(55, 35), CSize(3, 2)}, {CPoint(50, 30), CSize(2, 1)},
        {CPoint(500, 500), CSize(5, 4)}, {CPoint(-1, -1), CSize(0, 0)},
    };
    int nNotified = 0;
    for (const Case& c : cases) {
        menu.pSelector->OnMouseMove(c.pt);
        EXPECT_EQ(c.szSelected, menu.pSelector->GetSelectedCells()) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(++nNotified, menu.frame->m_nExecuteNotified);
    }
    // The same cells again: no notification.
    menu.pSelector->OnMouseMove(CPoint(-1, -1));
    EXPECT_EQ(nNotified, menu.frame->m_nExecuteNotified);
    // An empty selection chooses nothing.
    menu.pSelector->OnLButtonUp(CPoint(0, 0));
    EXPECT_EQ(CSize(0, 0), menu.pSelector->GetChosenCells());
    EXPECT_EQ(nNotified, menu.frame->m_nExecuteNotified);
    menu.pSelector->OnMouseMove(CPoint(55, 35));
    menu.pSelector->OnLButtonUp(CPoint(55, 35));
    EXPECT_EQ(CSize(3, 2), menu.pSelector->GetChosenCells());
    // One notification for the move, one for executing.
    EXPECT_EQ(nNotified + 2, menu.frame->m_nExecuteNotified);
}

// Selected cells are drawn in the highlight colour, the others in the
// window colour, each inset by a pixel.
TEST(CXTPControlSelectorTest, DrawsCellsBySelection)
{
    SelectorMenu menu;
    menu.pSelector->OnMouseMove(CPoint(35, 15));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HBITMAP hTarget = ::CreateBitmap(120, 100, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hTarget);
    dc.FillSolidRect(0, 0, 120, 100, RGB(1, 2, 3));
    menu.pSelector->Draw(&dc);
    CXTPPaintManager* pPaintManager = menu.pMenu->GetPaintManager();
    EXPECT_EQ(pPaintManager->GetColor(COLOR_HIGHLIGHT), dc.GetPixel(20, 20));
    EXPECT_EQ(pPaintManager->GetColor(COLOR_HIGHLIGHT), dc.GetPixel(40, 20));
    EXPECT_EQ(pPaintManager->GetColor(COLOR_WINDOW), dc.GetPixel(60, 20));
    EXPECT_EQ(pPaintManager->GetColor(COLOR_WINDOW), dc.GetPixel(20, 40));
    EXPECT_EQ(pPaintManager->GetColor(43), dc.GetPixel(11, 20));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(10, 20)); // the inset
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hTarget);
}

// A copy and a saved selector keep the counts, the maximum and the item size.
TEST(CXTPControlSelectorTest, CopyAndSavedState)
{
    CXTPControlSelector source;
    source.SetItemsCount(CSize(6, 3));
    source.SetItemsMax(CSize(8, 9));
    source.SetItemSize(CSize(30, 22));
    CXTPControl* pClone = source.Clone();
    auto* pCopy = static_cast<CXTPControlSelector*>(pClone);
    EXPECT_EQ(CSize(6, 3), pCopy->GetItemsCount());
    EXPECT_EQ(CSize(8, 9), pCopy->GetItemsMax());
    EXPECT_EQ(CSize(30, 22), pCopy->GetItemSize());
    pClone->InternalRelease();

    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        source.DoPropExchange(&px);
    });
    CXTPControlSelector loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        loaded.DoPropExchange(&px);
    });
    EXPECT_EQ(CSize(6, 3), loaded.GetItemsCount());
    EXPECT_EQ(CSize(8, 9), loaded.GetItemsMax());
    EXPECT_EQ(CSize(30, 22), loaded.GetItemSize());
}
