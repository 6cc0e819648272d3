/*
 * Checks the base item: its texts, value changes, constraints, place in the tree, row height,
 * mouse clicks and buttons. Tests that need notifications, rows or a search put the item in a
 * hosted grid; the others use a detached item that the holder releases. Setting a value in code
 * updates the bound variable and the view without notification 3, whereas an edit, a restored
 * default or a step through the constraints does send it. Whether an item is in a grid also
 * decides if it can be stepped or given children.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridItems.h"

namespace {

// A detached item, released at scope end.
struct CItemHolder
{
    // Takes over the reference the new item starts with; the destructor gives it back.
    explicit CItemHolder(CXTPPropertyGridItem* pItem) : p(pItem) {}
    ~CItemHolder() { p->InternalRelease(); }
    CXTPPropertyGridItem* p;
};

} // namespace

TEST(CXTPPropertyGridItemTest, CaptionLineFeedSplitsOffTheDescription)
{
    struct Case
    {
        LPCWSTR lpszArgument;
        LPCWSTR lpszCaption;
        LPCWSTR lpszDescription;
    };
    // The text before the line feed is the caption and the text after it the description. Either
    // may be empty, as in the last two cases.
    const Case cases[] = {
        {L"Width\nThe width of the object.", L"Width", L"The width of the object."},
        {L"Width", L"Width", L""},
        {L"\nOnly a description", L"", L"Only a description"},
    };
    for (const Case& c : cases) {
        CItemHolder item(new CXTPPropertyGridItem(c.lpszArgument, L"1"));
        EXPECT_STREQ(item.p->GetCaption(), c.lpszCaption) << c.lpszArgument;
        EXPECT_STREQ(item.p->CopyDescription(), c.lpszDescription) << c.lpszArgument;
        EXPECT_STREQ(item.p->GetValueText(), L"1");
        EXPECT_STREQ(item.p->GetDefaultValue(), L"1");
    }
}

TEST(CXTPPropertyGridItemTest, SameValueTwiceChangesNothingTheSecondTime)
{
    CGridHost host;
    CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
    CString strBound;
    CXTPPropertyGridItem* pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Name", L"a", &strBound));
    pCategory->ExpandItem();
    EXPECT_STREQ(strBound, L"a");

    CXTPPropertyGridView& view = host.View();
    // Clears any pending paint, so an update region found afterwards can only come from the call
    // under test.
    view.ValidateRect(nullptr);
    pItem->SetValueText(L"b");
    EXPECT_STREQ(strBound, L"b");
    EXPECT_TRUE(::GetUpdateRect(view.GetSafeHwnd(), nullptr, FALSE));

    view.ValidateRect(nullptr);
    // Changing the variable behind the item's back shows whether the second call writes at all: if
    // it did, this text would be replaced by "b".
    strBound = L"changed elsewhere";
    pItem->SetValueText(L"b");
    EXPECT_STREQ(strBound, L"changed elsewhere");
    EXPECT_FALSE(::GetUpdateRect(view.GetSafeHwnd(), nullptr, FALSE));
    // Neither call to SetValueText counts as an edit, so the host hears nothing under code 3.
    EXPECT_EQ(host.Count(3), 0);
}

TEST(CXTPPropertyGridItemTest, EditAndRestoreDefaultValue)
{
    CGridHost host;
    CXTPPropertyGridItem* pItem =
        host.m_grid.AddCategory(L"Cat")->AddChildItem(new CXTPPropertyGridItem(L"Name", L"a"));
    EXPECT_FALSE(pItem->DiffersFromDefault());
    pItem->OnValueEdited(L"b");
    EXPECT_TRUE(pItem->DiffersFromDefault());
    pItem->RestoreDefaultValue();
    EXPECT_FALSE(pItem->DiffersFromDefault());
    EXPECT_STREQ(pItem->GetValueText(), L"a");
    // One notification comes from the edit and one from restoring the default.
    EXPECT_EQ(host.Count(3), 2);
}

TEST(CXTPPropertyGridItemTest, PasswordDisplaysOneMaskPerCharacter)
{
    struct Case
    {
        BOOL bPassword;
        WCHAR chMask;
        LPCWSTR lpszValue;
        LPCWSTR lpszDisplay;
        DWORD dwPasswordStyle;
    };
    // The mask is repeated once per character, so "hello" with # shows five of them, and an empty
    // value shows nothing. The password style of the edit depends on the mask having been set, not
    // on the text.
    const Case cases[] = {
        {TRUE, L'*', L"abc", L"***", ES_PASSWORD},
        {TRUE, L'#', L"hello", L"#####", ES_PASSWORD},
        {TRUE, L'*', L"", L"", ES_PASSWORD},
        {FALSE, L'*', L"abc", L"abc", 0},
    };
    for (const Case& c : cases) {
        CItemHolder item(new CXTPPropertyGridItem(L"Secret", c.lpszValue));
        if (c.bPassword)
            item.p->SetPasswordMask(c.chMask);
        EXPECT_STREQ(item.p->GetDisplayText(), c.lpszDisplay);
        EXPECT_STREQ(item.p->GetValueText(), c.lpszValue);
        EXPECT_EQ(item.p->GetEditWindowStyle() & ES_PASSWORD, c.dwPasswordStyle);
    }
}

TEST(CXTPPropertyGridItemTest, StepsToTheNextConstraintIgnoringCaseAndWrapping)
{
    struct Case
    {
        LPCWSTR lpszValue;
        LPCWSTR lpszExpected;
        int nCurrent;
    };
    // "tWO" matches index 1, so the step lands on index 2. From the last entry it wraps to 0, and
    // a value matching no entry also goes to 0.
    const Case cases[] = {
        {L"tWO", L"Three", 2},
        {L"Three", L"One", 0},
        {L"nothing", L"One", 0},
    };
    for (const Case& c : cases) {
        CGridHost host;
        CXTPPropertyGridItem* pItem =
            host.m_grid.AddCategory(L"Cat")->AddChildItem(new CXTPPropertyGridItem(L"Pick", c.lpszValue));
        for (LPCWSTR lpsz : {L"One", L"Two", L"Three"})
            pItem->GetConstraints()->AddConstraint(lpsz);
        EXPECT_TRUE(pItem->StepToNextConstraint()) << c.lpszValue;
        EXPECT_STREQ(pItem->GetValueText(), c.lpszExpected) << c.lpszValue;
        EXPECT_EQ(pItem->GetConstraints()->GetCurrent(), c.nCurrent);
        // The whole sequence is compared, so the order counts: 11 and 12 come before the value is
        // taken, and 3 reports the change afterwards.
        EXPECT_EQ(host.Codes(), (std::vector<WPARAM>{11, 12, 3}));
    }
}

TEST(CXTPPropertyGridItemTest, ConstraintSteppingStopsAtRefusalsAndDisabledEntries)
{
    CGridHost host;
    CXTPPropertyGridItem* pItem =
        host.m_grid.AddCategory(L"Cat")->AddChildItem(new CXTPPropertyGridItem(L"Pick", L"One"));
    pItem->GetConstraints()->AddConstraint(L"One");
    // A disabled entry blocks the step. It is not skipped in favour of the one after it, so the
    // value stays where it was.
    pItem->GetConstraints()->AddConstraint(L"Two")->m_bEnabled = FALSE;
    EXPECT_FALSE(pItem->StepToNextConstraint());
    EXPECT_STREQ(pItem->GetValueText(), L"One");

    pItem->GetConstraints()->GetConstraintAt(1)->m_bEnabled = TRUE;
    // At code 12 the parameter points to a structure the host may write to. Setting bCancel there
    // refuses the new value, and the step then reports failure.
    host.m_onNotify = [](WPARAM nCode, LPARAM lParam) -> LRESULT {
        if (nCode == 12)
            reinterpret_cast<XTP_PROPERTYGRID_NOTIFYEDIT*>(lParam)->bCancel = TRUE;
        return 0;
    };
    EXPECT_FALSE(pItem->StepToNextConstraint());
    EXPECT_STREQ(pItem->GetValueText(), L"One");

    // An item in no grid is never confirmed.
    CItemHolder detached(new CXTPPropertyGridItem(L"Pick", L"One"));
    detached.p->GetConstraints()->AddConstraint(L"One");
    detached.p->GetConstraints()->AddConstraint(L"Two");
    EXPECT_FALSE(detached.p->StepToNextConstraint());
}

TEST(CXTPPropertyGridItemTest, FindsByCaptionDepthFirstAndCaseSensitive)
{
    CGridHost host;
    CXTPPropertyGridItem* pFirst = host.m_grid.AddCategory(L"First");
    CXTPPropertyGridItem* pOuter = pFirst->AddChildItem(new CXTPPropertyGridItem(L"Outer"));
    CXTPPropertyGridItem* pDeep = pOuter->AddChildItem(new CXTPPropertyGridItem(L"Target"));
    CXTPPropertyGridItem* pSecond = host.m_grid.AddCategory(L"Second");
    pSecond->AddChildItem(new CXTPPropertyGridItem(L"Target"));

    // The whole subtree of the first category is searched before the second category, so the
    // nested item wins over the later one with the same caption.
    EXPECT_EQ(host.m_grid.FindItemByCaption(L"Target"), pDeep);
    EXPECT_EQ(host.m_grid.FindItemByCaption(L"Second"), pSecond);
    EXPECT_EQ(host.m_grid.FindItemByCaption(L"target"), nullptr);
    // Categories have indent 0, so Outer has 1 and its child 2.
    EXPECT_EQ(pDeep->GetIndent(), 2);
    EXPECT_TRUE(pDeep->IsDescendantOf(pFirst));
    EXPECT_FALSE(pDeep->IsDescendantOf(pSecond));
}

TEST(CXTPPropertyGridItemTest, MeasuresRowsByLineCountAndOwnHeight)
{
    struct Case
    {
        int nLines;
        int nHeight;
        UINT nExpected;
    };
    // Each line after the first adds 16 to the base height of 20: three lines give 20 + 2 * 16 =
    // 52. A height set on the item replaces this sum, so three lines with height 30 give 30; -1
    // means no height of its own.
    const Case cases[] = {{3, -1, 52}, {1, -1, 20}, {2, -1, 36}, {3, 30, 30}};
    for (const Case& c : cases) {
        CItemHolder item(new CXTPPropertyGridItem(L"Text", L""));
        item.p->SetMultiLinesCount(c.nLines);
        item.p->SetHeight(c.nHeight);
        // The fifth field is the row height, preset to 20; the item starts from it and writes its
        // result back there.
        MEASUREITEMSTRUCT mis = {ODT_LISTBOX, 0, 0, 0, 20, 0};
        item.p->OnMeasureRow(&mis);
        EXPECT_EQ(mis.itemHeight, c.nExpected) << c.nLines << " " << c.nHeight;
        EXPECT_EQ((item.p->GetEditWindowStyle() & ES_MULTILINE) != 0, c.nLines > 1);
    }
}

TEST(CXTPPropertyGridItemTest, ClickInTheExpandZoneTogglesTheItem)
{
    struct Case
    {
        int nIndent;
        int x;
        BOOL bToggles;
    };
    // The zone is 14 pixels wide and moves right with the indent: it covers x up to 13 for indent
    // 1 and from 14 to 27 for indent 2. The cases take both sides of each edge.
    const Case cases[] = {
        {1, 5, TRUE}, {1, 13, TRUE}, {1, 14, FALSE}, {2, 14, TRUE}, {2, 27, TRUE}, {2, 5, FALSE}, {2, 28, FALSE},
    };
    for (const Case& c : cases) {
        CGridHost host;
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        CXTPPropertyGridItem* pFirst = pCategory->AddChildItem(new CXTPPropertyGridItem(L"First", L"1"));
        CXTPPropertyGridItem* pSecond = pFirst->AddChildItem(new CXTPPropertyGridItem(L"Second", L"2"));
        pCategory->ExpandItem();
        pFirst->ExpandItem();
        CXTPPropertyGridItem* pTarget = c.nIndent == 1 ? pFirst : pSecond;
        ASSERT_EQ(pTarget->GetIndent(), c.nIndent);
        const BOOL bExpanded = pTarget->IsExpanded();
        // Expanding the parents has already sent notifications, which would otherwise be counted
        // with those of the click.
        host.m_notifications.clear();
        const CRect rcRow = pTarget->GetRowRect();
        host.View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, rcRow.top + 2));
        host.View().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, rcRow.top + 2));
        // The second item has no children, yet its expanded state toggles just the same.
        EXPECT_EQ(pTarget->IsExpanded() != bExpanded, c.bToggles) << c.nIndent << " at " << c.x;
        EXPECT_EQ(host.Count(7), c.bToggles ? 1 : 0);
        // The click selects the row whether or not it falls in the zone.
        EXPECT_EQ(host.m_grid.GetCurrentItem(), pTarget);
    }
}

TEST(CXTPPropertyGridItemTest, FlagsRebuildTheStandardButtons)
{
    struct Case
    {
        DWORD dwFlags;
        int nButtons;
        BOOL bExpand;
        BOOL bCombo;
    };
    // The 2 in the flags stands for button 100 and the 4 for button 101, so 5 = 1 + 4 leaves only
    // the latter.
    const Case cases[] = {{1, 0, FALSE, FALSE}, {3, 1, TRUE, FALSE}, {5, 1, FALSE, TRUE}, {7, 2, TRUE, TRUE}};
    for (const Case& c : cases) {
        CItemHolder item(new CXTPPropertyGridItem(L"Item", L""));
        // Starting with both buttons makes the next call remove those that its flags do not name.
        item.p->SetItemFlags(7);
        item.p->SetItemFlags(c.dwFlags);
        CXTPPropertyGridInplaceButtons* pButtons = item.p->GetInplaceButtons();
        EXPECT_EQ(pButtons->GetCount(), c.nButtons);
        EXPECT_EQ(pButtons->FindButton(100) != nullptr, c.bExpand);
        EXPECT_EQ(pButtons->FindButton(101) != nullptr, c.bCombo);
        // Indexes must run from 0 without gaps after the rebuild, so with flags 5 the one button
        // left has index 0.
        for (int i = 0; i < pButtons->GetCount(); ++i)
            EXPECT_EQ(pButtons->GetAt(i)->GetIndex(), i);
    }
}

TEST(CXTPPropertyGridItemTest, ChildrenOfAnItemInNoGridStayWithTheCaller)
{
    CItemHolder parent(new CXTPPropertyGridItem(L"Parent", L""));
    CItemHolder child(new CXTPPropertyGridItem(L"Child", L""));
    // The call returns the child but does not take it in. Both holders therefore still release
    // their own item, which would be one release too many if the parent had become an owner.
    EXPECT_EQ(parent.p->AddChildItem(child.p), child.p);
    EXPECT_EQ(parent.p->GetChilds()->GetCount(), 0);
    EXPECT_EQ(child.p->GetParentItem(), nullptr);
}
