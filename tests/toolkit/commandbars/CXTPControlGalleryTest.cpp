#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlActions.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

namespace {

// Items of one size; a '-' entry is a label of height 15.
CXTPControlGalleryItems* MakeItems(CSize szItem, const std::vector<const wchar_t*>& captions)
{
    auto* pItems = new CXTPControlGalleryItems;
    pItems->SetItemSize(szItem);
    int nId = 500;
    for (const wchar_t* psz : captions) {
        if (psz[0] == L'-')
            pItems->AddLabel(psz + 1)->SetSize(CSize(0, 15));
        else
            pItems->AddItem(nId++, psz);
    }
    return pItems;
}

std::vector<const wchar_t*> Names(int nCount)
{
    static const wchar_t* const names[] = {L"a0", L"a1", L"a2", L"a3", L"a4", L"a5", L"a6", L"a7", L"a8", L"a9",
                                           L"b0", L"b1", L"b2", L"b3", L"b4", L"b5", L"b6", L"b7", L"b8", L"b9",
                                           L"c0", L"c1", L"c2", L"c3", L"c4", L"c5", L"c6", L"c7", L"c8", L"c9"};
    return std::vector<const wchar_t*>(names, names + nCount);
}

// A windowless bar holding one gallery without scroll bar, so that the
// items rectangle is the control rectangle.
struct LooseGallery
{
    explicit LooseGallery(CXTPControlGalleryItems* pItems, CRect rc = CRect(0, 0, 100, 60))
    {
        m_bar.SetCommandBars(&m_commandBars);
        m_pGallery = new CXTPControlGallery;
        m_bar.AddControl(m_pGallery);
        m_pGallery->InternalRelease();
        m_pGallery->ShowScrollBar(FALSE);
        m_pGallery->SetItems(pItems);
        pItems->InternalRelease();
        m_pGallery->SetRect(rc);
    }
    CRect ItemRect(int i) const { return m_pGallery->GetItemPosition(i)->rcItem; }

    CXTPCommandBars m_commandBars;
    CXTPCommandBar m_bar;
    CXTPControlGallery* m_pGallery;
};

// A toolbar of the test frame holding one gallery, for the site's notifications.
struct FramedGallery
{
    explicit FramedGallery(CXTPControlGalleryItems* pItems)
    {
        m_pBar = m_frame.Bars()->Add(L"Gallery", CXTPCommandBar::xtpBarTop);
        m_pGallery = static_cast<CXTPControlGallery*>(m_pBar->GetControls()->Add(new CXTPControlGallery, 4100));
        m_pGallery->SetFlags(m_pGallery->GetFlags() | CXTPControl::davControlNoUpdate);
        m_pGallery->ShowScrollBar(FALSE);
        m_pGallery->SetItems(pItems);
        pItems->InternalRelease();
        m_pGallery->SetRect(CRect(0, 0, 100, 60));
    }
    std::vector<UINT>& Codes() { return m_frame->m_notifyCodes; }

    FrameScope m_frame;
    CXTPToolBar* m_pBar = nullptr;
    CXTPControlGallery* m_pGallery = nullptr;
};

} // namespace

// Items flow left to right and wrap when the next would pass the right
// edge; width 0 means a full row; labels take a row of their own, the next
// item starts 1 px below them; hidden labels take no room.
TEST(CXTPControlGalleryTest, RowsOfItemsAndLabels)
{
    struct Case
    {
        CSize szItem;
        std::vector<const wchar_t*> captions;
        BOOL bShowLabels;
        std::vector<CRect> expected;
        int nContentHeight;
    };
    const Case cases[] = {
        {CSize(40, 20), Names(3), TRUE, {CRect(0, 0, 40, 20), CRect(40, 0, 80, 20), CRect(0, 20, 40, 40)}, 40},
        {CSize(0, 20), Names(2), TRUE, {CRect(0, 0, 100, 20), CRect(0, 20, 100, 40)}, 40},
        {CSize(40, 20),
         {L"a", L"-Group", L"b"},
         TRUE,
         {CRect(0, 0, 40, 20), CRect(0, 20, 100, 35), CRect(0, 36, 40, 56)},
         56},
        {CSize(40, 20),
         {L"a", L"-Group", L"b"},
         FALSE,
         {CRect(0, 0, 40, 20), CRect(0, 0, 0, 0), CRect(40, 0, 80, 20)},
         20},
    };
    for (const Case& c : cases) {
        LooseGallery g(MakeItems(c.szItem, c.captions));
        g.m_pGallery->ShowLabels(c.bShowLabels);
        ASSERT_EQ(static_cast<int>(c.expected.size()), g.m_pGallery->GetItemCount());
        for (size_t i = 0; i < c.expected.size(); i++)
            EXPECT_EQ(c.expected[i], g.ItemRect(static_cast<int>(i))) << c.szItem.cx << " item " << i;
        EXPECT_EQ(c.nContentHeight, g.m_pGallery->GetContentHeight());
    }
    // Labels are never hit; a hidden label cannot be hit either.
    LooseGallery g(MakeItems(CSize(40, 20), {L"a", L"-Group", L"b"}));
    EXPECT_EQ(0, g.m_pGallery->HitTestItem(CPoint(5, 5)));
    EXPECT_EQ(-1, g.m_pGallery->HitTestItem(CPoint(50, 25)));
    EXPECT_EQ(2, g.m_pGallery->HitTestItem(CPoint(5, 40)));
    g.m_pGallery->SetEnabled(FALSE);
    EXPECT_EQ(-1, g.m_pGallery->HitTestItem(CPoint(5, 5)));
}

// The wheel scrolls by three item heights and stays within 0 .. content
// height - items height; a change of the items scrolls back to the top.
TEST(CXTPControlGalleryTest, WheelScrollingLimits)
{
    LooseGallery g(MakeItems(CSize(40, 20), Names(30))); // 15 rows: 300 px in 60
    ASSERT_EQ(300, g.m_pGallery->GetContentHeight());
    struct Step
    {
        short zDelta;
        int nExpected;
    };
    const Step steps[] = {{-120, 60}, {-120, 120}, {-120, 180}, {-120, 240}, {-120, 240},
                          {120, 180}, {120, 120},  {120, 60},   {120, 0},    {120, 0}};
    for (const Step& s : steps) {
        EXPECT_TRUE(g.m_pGallery->OnHookMouseWheel(0, s.zDelta, CPoint(0, 0)));
        EXPECT_EQ(s.nExpected, g.m_pGallery->GetScrollPos()) << s.zDelta;
    }
    g.m_pGallery->SetScrollPos(1000);
    EXPECT_EQ(240, g.m_pGallery->GetScrollPos());
    EXPECT_EQ(CRect(0, 0, 40, 20), g.m_pGallery->GetItemDrawRect(24)); // row 12 at the top
    g.m_pGallery->GetItems()->AddItem(900, L"new");
    EXPECT_EQ(0, g.m_pGallery->GetScrollPos());
    EXPECT_EQ(-1, g.m_pGallery->GetSelectedItem());
}

// Arrow, Home, End and Tab keys move through the grid: rows wrap inside
// themselves, Up from the first row wraps to the last item when no other
// control is above, and labels are skipped.
TEST(CXTPControlGalleryTest, KeyboardNavigationWraps)
{
    // Two per row: rows {0,1} {2,3} label 4, {5,6}.
    LooseGallery g(MakeItems(CSize(40, 20), {L"a", L"b", L"c", L"d", L"-Group", L"e", L"f"}), CRect(0, 0, 100, 200));
    g.m_pGallery->SetSelectedState(1);
    struct Case
    {
        int nFrom;
        UINT nKey;
        BOOL bHandled;
        int nTo;
    };
    const Case cases[] = {
        {0, VK_RIGHT, TRUE, 1}, {1, VK_RIGHT, TRUE, 0}, {0, VK_LEFT, TRUE, 1}, {3, VK_LEFT, TRUE, 2},
        {0, VK_DOWN, TRUE, 2},  {2, VK_DOWN, TRUE, 5},  {6, VK_DOWN, TRUE, 0}, {0, VK_UP, TRUE, 6},
        {5, VK_UP, TRUE, 2},    {3, VK_HOME, TRUE, 0},  {0, VK_END, TRUE, 6},  {3, VK_TAB, TRUE, 5},
        {6, VK_TAB, FALSE, 6},  {2, 'X', FALSE, 2},
    };
    for (const Case& c : cases) {
        g.m_pGallery->SetSelectedItem(c.nFrom);
        EXPECT_EQ(c.bHandled, g.m_pGallery->OnHookKeyDown(c.nKey, 0)) << c.nFrom << " key " << c.nKey;
        EXPECT_EQ(c.nTo, g.m_pGallery->GetSelectedItem()) << c.nFrom << " key " << c.nKey;
    }
    // With another control above, Up from the first row lets the bar move on.
    g.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 77, L"", 0);
    g.m_pGallery->SetSelectedItem(0);
    EXPECT_FALSE(g.m_pGallery->OnHookKeyDown(VK_UP, 0));
    EXPECT_EQ(0, g.m_pGallery->GetSelectedItem());
    // Paging and search.
    EXPECT_EQ(6, g.m_pGallery->PageItem(0, 1));
    EXPECT_EQ(0, g.m_pGallery->PageItem(6, -1));
    EXPECT_EQ(2, g.m_pGallery->FindItem(0, L"C", TRUE));
    EXPECT_EQ(-1, g.m_pGallery->FindItem(0, L"", FALSE));
    EXPECT_EQ(0, g.m_pGallery->FindItem(6, L"A", FALSE));
    EXPECT_EQ(0, g.m_pGallery->FindItem(0, L"a", TRUE)); // the start itself comes last

    // A hidden label opening the first row is never selected by Right.
    LooseGallery hidden(MakeItems(CSize(40, 20), {L"-Group", L"a", L"b"}));
    hidden.m_pGallery->ShowLabels(FALSE);
    EXPECT_EQ(2, hidden.m_pGallery->RowItem(1, 1));
    EXPECT_EQ(1, hidden.m_pGallery->RowItem(2, 1));
    EXPECT_EQ(2, hidden.m_pGallery->RowItem(1, -1));
}

// Hovering an item starts the preview only when the hover timer fires;
// moving to another item while previewing tells the site at once; leaving
// ends the preview; a press moved 5 px begins a drag once.
TEST(CXTPControlGalleryTest, HoverPreviewAndDrag)
{
    FramedGallery g(MakeItems(CSize(40, 20), Names(6))); // rows {0,1} {2,3} {4,5}
    const HWND hWnd = g.m_pBar->GetSafeHwnd();
    ASSERT_NE(nullptr, hWnd);
    g.m_pBar->SetSelected(g.m_pGallery->GetIndex(), CXTPCommandBar::davSelectMouse);
    // Hovering arms the bar's hover timer; the test fires it by hand.
    const auto hover = [&](CPoint pt) {
        ::KillTimer(hWnd, CXTPCommandBar::kHoverTimer);
        g.Codes().clear();
        g.m_pGallery->OnMouseMove(pt);
        EXPECT_EQ((std::vector<UINT>{0x1015}), g.Codes());
        EXPECT_FALSE(g.m_pGallery->IsPreviewing());
        EXPECT_TRUE(::KillTimer(hWnd, CXTPCommandBar::kHoverTimer));
        ::SendMessage(hWnd, WM_TIMER, CXTPCommandBar::kHoverTimer, 0);
        EXPECT_TRUE(g.m_pGallery->IsPreviewing());
        EXPECT_EQ((std::vector<UINT>{0x1015, 0x1010, 0x1013}), g.Codes());
    };
    hover(CPoint(5, 5));
    EXPECT_EQ(0, g.m_pGallery->GetSelectedItem());

    g.Codes().clear();
    g.m_pGallery->OnMouseMove(CPoint(45, 5));
    EXPECT_EQ((std::vector<UINT>{0x1013, 0x1015}), g.Codes());
    g.Codes().clear();
    g.m_pGallery->OnMouseMove(CPoint(-1, -1));
    EXPECT_EQ((std::vector<UINT>{0x1013, 0x1011, 0x1015}), g.Codes());
    EXPECT_TRUE(g.m_pGallery->IsSelectionHidden());
    // Moving onto the gallery's empty corner ends the preview too.
    hover(CPoint(45, 25));
    EXPECT_EQ(3, g.m_pGallery->GetSelectedItem());
    g.Codes().clear();
    g.m_pGallery->OnMouseMove(CPoint(90, 5));
    EXPECT_EQ((std::vector<UINT>{0x1013, 0x1011, 0x1015}), g.Codes());
    EXPECT_EQ(-1, g.m_pGallery->GetSelectedItem());

    g.Codes().clear();
    g.m_pGallery->OnClick(FALSE, CPoint(5, 25));
    EXPECT_TRUE(g.m_pGallery->IsItemPressed());
    g.m_pGallery->OnMouseMove(CPoint(8, 27));
    g.m_pGallery->OnMouseMove(CPoint(10, 25));
    g.m_pGallery->OnMouseMove(CPoint(12, 25));
    EXPECT_EQ(1, std::count(g.Codes().begin(), g.Codes().end(), 0x1014u));
    g.m_pBar->SetSelected(-1, 0);
    PumpPending();
}

// Executing while previewing applies the preview before the command runs.
TEST(CXTPControlGalleryTest, ExecuteAppliesThePreview)
{
    FramedGallery g(MakeItems(CSize(40, 20), Names(4)));
    g.m_pGallery->SetSelectedState(1);
    g.m_pGallery->SetSelectedItem(1);
    EXPECT_TRUE(g.m_pGallery->IsPreviewing());
    g.Codes().clear();
    g.m_pGallery->OnExecute();
    EXPECT_FALSE(g.m_pGallery->IsPreviewing());
    ASSERT_GE(g.Codes().size(), 2u);
    EXPECT_EQ(0x1012u, g.Codes()[0]);
    EXPECT_EQ(100u, g.Codes()[1]);
    PumpPending();
}

// The settings round trip and copies keep the looks; a missing key takes
// its default (borders on).
TEST(CXTPControlGalleryTest, SettingsAndCopies)
{
    CXTPControlGallery source;
    source.ShowLabels(FALSE);
    source.ShowScrollBar(FALSE);
    source.SetResizable(3);
    source.SetGalleryMargin(CRect(1, 2, 3, 4));
    std::unique_ptr<CXTPControl> pClone(source.Clone());
    auto* pCopy = dynamic_cast<CXTPControlGallery*>(pClone.get());
    ASSERT_NE(nullptr, pCopy);
    EXPECT_FALSE(pCopy->IsShowLabels());
    EXPECT_FALSE(pCopy->IsShowScrollBar());
    EXPECT_EQ(3, pCopy->GetResizable());
    EXPECT_EQ(CRect(1, 2, 3, 4), pCopy->GetGalleryMargin());
    EXPECT_EQ(CXTPControl::xtpControlGallery, pCopy->GetType());
    EXPECT_EQ(static_cast<DWORD>(CXTPControl::davControlShowToolTip), pCopy->GetFlags());
    pClone.release()->InternalRelease();

    // Saved with the controls and read back as a gallery.
    CXTPControls controls;
    auto* pMade = dynamic_cast<CXTPControlGallery*>(controls.Add(CXTPControl::xtpControlGallery, 4200));
    ASSERT_NE(nullptr, pMade);
    pMade->ShowLabels(FALSE);
    pMade->SetResizable(2);
    pMade->SetGalleryMargin(CRect(4, 0, 4, 2));
    DAV_BARS_STATE_PARAM param;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        controls.DoPropExchange(&px);
    });
    CXTPControls loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        loaded.DoPropExchange(&px);
    });
    ASSERT_EQ(1, loaded.GetCount());
    auto* pLoaded = dynamic_cast<CXTPControlGallery*>(loaded.GetAt(0));
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_FALSE(pLoaded->IsShowLabels());
    EXPECT_FALSE(pLoaded->IsShowBorders());
    EXPECT_TRUE(pLoaded->IsShowScrollBar());
    EXPECT_EQ(2, pLoaded->GetResizable());
    EXPECT_EQ(CRect(4, 0, 4, 2), pLoaded->GetGalleryMargin());
    EXPECT_EQ(4200, pLoaded->GetID());
}

// Items bound to an action are shared by every gallery of that action.
TEST(CXTPControlGalleryTest, ItemsComeFromTheAction)
{
    FrameScope frame;
    CXTPControlAction* pAction = frame.Bars()->GetActions()->Add(4300);
    CXTPCommandBar bar;
    bar.SetCommandBars(frame.Bars());
    auto* pFirst = new CXTPControlGallery;
    auto* pSecond = new CXTPControlGallery;
    bar.AddControl(pFirst);
    bar.AddControl(pSecond);
    pFirst->InternalRelease();
    pSecond->InternalRelease();
    EXPECT_EQ(nullptr, pFirst->GetItems());
    pFirst->SetAction(pAction);
    pSecond->SetAction(pAction);
    CXTPControlGalleryItems* pItems = MakeItems(CSize(40, 20), Names(3));
    pFirst->SetItems(pItems);
    pItems->InternalRelease();
    EXPECT_EQ(pItems, pSecond->GetItems());
    EXPECT_EQ(3, pSecond->GetItemCount());
    EXPECT_EQ(CString(L"a1"), pSecond->GetItemCaption(1));
    EXPECT_EQ(nullptr, pSecond->GetItem(3));
    // The second gallery hears of later changes too.
    pSecond->SetRect(CRect(0, 0, 100, 20)); // one row shown of two
    pSecond->SetScrollPos(20);
    ASSERT_EQ(20, pSecond->GetScrollPos());
    pItems->AddItem(900, L"new");
    EXPECT_EQ(0, pSecond->GetScrollPos());
    EXPECT_EQ(4, pSecond->GetItemCount());
}

// A gallery with a popup has a column of up, down and popup buttons (hit
// codes 60, 61, 65): up is enabled below the top, down above the end; its
// line scrolling animates to the target, a direct scroll stops it.
TEST(CXTPControlGalleryTest, PopupColumnAndAnimatedScrolling)
{
    FramedGallery g(MakeItems(CSize(40, 20), Names(30)));
    g.m_pGallery->SetCommandBar(CXTPPopupBar::CreatePopupBar(g.m_frame.Bars()));
    g.m_pGallery->ShowScrollBar(TRUE);
    g.m_pGallery->SetRect(CRect(0, 0, 116, 60));
    CXTPControlGalleryPaintManager* pPainter = g.m_pBar->GetPaintManager()->GetGalleryPainter();
    const int cx = pPainter->m_cxPopup;
    const int cyUp = pPainter->m_cyPopupUp;
    EXPECT_EQ(CRect(116 - cx, 0, 116, 60), g.m_pGallery->GetScrollRect());
    EXPECT_EQ(CRect(0, 0, 116 - cx, 60), g.m_pGallery->GetItemsRect());
    g.m_pGallery->UpdateScrollBar();
    EXPECT_EQ(60, g.m_pGallery->HitTest(CPoint(110, 2)));
    EXPECT_EQ(61, g.m_pGallery->HitTest(CPoint(110, cyUp + 2)));
    EXPECT_EQ(65, g.m_pGallery->HitTest(CPoint(110, 58)));
    EXPECT_FALSE(g.m_pGallery->CanScrollUp());
    EXPECT_TRUE(g.m_pGallery->CanScrollDown());

    // One line (20 px) in steps of a third, the last tick landing on the target.
    const HWND hWnd = g.m_pBar->GetSafeHwnd();
    g.m_pGallery->OnScroll(SB_LINEDOWN, 0);
    EXPECT_TRUE(g.m_pGallery->IsAnimating());
    EXPECT_EQ(6, g.m_pGallery->GetScrollPos());
    for (int nExpected : {12, 18, 20}) {
        ::SendMessage(hWnd, WM_TIMER, CXTPScrollBase::kAnimationTimer, 0);
        EXPECT_EQ(nExpected, g.m_pGallery->GetScrollPos());
    }
    EXPECT_FALSE(g.m_pGallery->IsAnimating());
    EXPECT_FALSE(::KillTimer(hWnd, CXTPScrollBase::kAnimationTimer));
    EXPECT_TRUE(g.m_pGallery->CanScrollUp());

    g.m_pGallery->ScrollAnimated(200);
    EXPECT_TRUE(g.m_pGallery->IsAnimating());
    g.m_pGallery->SetScrollPos(1000);
    EXPECT_FALSE(g.m_pGallery->IsAnimating());
    EXPECT_EQ(240, g.m_pGallery->GetScrollPos());
    EXPECT_FALSE(g.m_pGallery->CanScrollDown());
}

// As a button (style 2) the gallery is its popup base: no items are hit
// and it takes no keys.
TEST(CXTPControlGalleryTest, ButtonStyleBehavesAsPopup)
{
    LooseGallery g(MakeItems(CSize(40, 20), Names(4)));
    g.m_pGallery->SetSelectedState(1);
    EXPECT_TRUE(g.m_pGallery->IsFocused());
    EXPECT_EQ(0, g.m_pGallery->HitTestItem(CPoint(5, 5)));
    g.m_pGallery->SetStyle(CXTPControl::xtpButtonCaption);
    EXPECT_FALSE(g.m_pGallery->IsFocused());
    EXPECT_EQ(-1, g.m_pGallery->HitTestItem(CPoint(5, 5)));
    EXPECT_EQ(-1, g.m_pGallery->OnToolHitTest(CPoint(5, 5), nullptr));
    CRect rc(10, 10, 50, 30);
    g.m_pGallery->SetStyle(CXTPControl::xtpButtonAutomatic);
    g.m_pGallery->AdjustExcludeRect(rc, FALSE);
    EXPECT_EQ(CRect(9, 10, 9, 10), rc);
}

// Items are the gallery's accessible children: names without ampersands
// (the tooltip for an empty caption), list-item roles, focus on the
// selected item, selection on the checked one; selecting a child selects it.
TEST(CXTPControlGalleryTest, ItemsAreAccessibleChildren)
{
    CXTPControlGalleryItems* pItems = MakeItems(CSize(40, 20), {L"&Red", L""});
    pItems->GetItem(1)->SetToolTip(L"Plain");
    LooseGallery g(pItems);
    g.m_pGallery->SetCheckedItem(501);
    long nChildren = 0;
    ASSERT_EQ(S_OK, g.m_pGallery->GetAccessibleChildCount(&nChildren));
    EXPECT_EQ(2, nChildren);
    struct Case
    {
        long nChild;
        const wchar_t* pszName;
        long nState;
    };
    g.m_pGallery->SetSelectedItem(0);
    const Case cases[] = {
        {1, L"Red", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED},
        {2, L"Plain", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED},
    };
    for (const Case& c : cases) {
        VARIANT var;
        var.vt = VT_I4;
        var.lVal = c.nChild;
        BSTR bstrName = nullptr;
        ASSERT_EQ(S_OK, g.m_pGallery->GetAccessibleName(var, &bstrName));
        EXPECT_STREQ(c.pszName, bstrName);
        ::SysFreeString(bstrName);
        VARIANT varRole, varState;
        ASSERT_EQ(S_OK, g.m_pGallery->GetAccessibleRole(var, &varRole));
        EXPECT_EQ(ROLE_SYSTEM_LISTITEM, varRole.lVal);
        ASSERT_EQ(S_OK, g.m_pGallery->GetAccessibleState(var, &varState));
        EXPECT_EQ(c.nState, varState.lVal) << c.nChild;
    }
    VARIANT var;
    var.vt = VT_I4;
    var.lVal = 2;
    EXPECT_EQ(S_OK, g.m_pGallery->AccessibleSelect(SELFLAG_TAKEFOCUS, var));
    EXPECT_EQ(1, g.m_pGallery->GetSelectedItem());
}
