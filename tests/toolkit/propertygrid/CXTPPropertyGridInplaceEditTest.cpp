/*
 * Drives the grid's in-place edit with window messages and checks the text shown, the item's
 * value, the focus and the notifications the host has counted. The fixture builds a category with
 * one item, makes it current and moves the focus into the edit, so a test starts in the middle of
 * an edit. Text in the edit and the value of the item are separate: a test looks at the first for
 * uncommitted steps and at the second once a commit or an escape is over. The mask test builds its
 * own grid, as it needs an item with no constraints.
 */
#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"

namespace {

// A grid with one selected item whose constraints are Red, Green, Blue,
// showing its edit with the focus.
struct CEditFixture
{
    // The order matters: the category is expanded to give the item a row, the item is made
    // current, and the tab then moves the focus from the view into the edit.
    explicit CEditFixture(LPCWSTR lpszValue, BOOL bRestrict = FALSE)
    {
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Colour", lpszValue));
        for (LPCWSTR lpsz : {L"Red", L"Green", L"Blue"})
            pItem->GetConstraints()->AddConstraint(lpsz);
        pItem->SetConstraintEdit(bRestrict);
        pCategory->ExpandItem();
        pItem->MakeCurrent();
        host.View().SetFocus();
        pItem->OnChar(VK_TAB);
    }

    CXTPPropertyGridInplaceEdit& Edit() { return host.m_grid.GetInplaceEdit(); }
    CString EditText()
    {
        CString str;
        Edit().GetWindowText(str);
        return str;
    }

    CGridHost host;
    CXTPPropertyGridItem* pItem = nullptr;
};

} // namespace

TEST(CXTPPropertyGridInplaceEditTest, EscapeAbandonsTheEdit)
{
    CEditFixture f(L"Red");
    ASSERT_EQ(::GetFocus(), f.Edit().GetSafeHwnd());
    f.Edit().SetWindowText(L"typed");
    // SendMessage skips the message loop, so no WM_CHAR follows by itself. The key down puts the
    // old text back; the character sent below returns the focus to the view.
    f.Edit().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(f.EditText(), CString(L"Red"));
    f.Edit().SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(::GetFocus(), f.host.View().GetSafeHwnd());
    EXPECT_EQ(f.pItem->GetValueText(), CString(L"Red"));
    EXPECT_EQ(f.host.Count(13), 1);
    EXPECT_EQ(f.host.Count(3), 0);
}

TEST(CXTPPropertyGridInplaceEditTest, TypedTextIsCommittedWhenTheFocusLeaves)
{
    CEditFixture f(L"Red");
    f.Edit().SetWindowText(L"Purple");
    EXPECT_GE(f.host.Count(4), 1);
    // Return is what triggers the commit: one notification 12, then a changed value and one
    // notification 3.
    f.Edit().SendMessage(WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(f.pItem->GetValueText(), CString(L"Purple"));
    EXPECT_EQ(f.host.Count(12), 1);
    EXPECT_EQ(f.host.Count(3), 1);
}

TEST(CXTPPropertyGridInplaceEditTest, KeysStopAtTheEndsWheelAndDoubleClickWrap)
{
    struct Case
    {
        LPCWSTR lpszStart;
        UINT message;
        WPARAM wParam;
        LPCWSTR lpszText;
    };
    // Arrow keys stop at the ends, so Down on Blue stays on Blue. The wheel wraps: one notch down
    // from Blue gives Red, one notch up from Red gives Blue. The signed wheel delta goes in the
    // high word.
    const Case cases[] = {
        {L"Red", WM_KEYDOWN, VK_DOWN, L"Green"},
        {L"Blue", WM_KEYDOWN, VK_DOWN, L"Blue"},
        {L"Red", WM_KEYDOWN, VK_UP, L"Red"},
        {L"Blue", WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), L"Red"},
        {L"Red", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), L"Blue"},
    };
    for (const Case& c : cases) {
        CEditFixture f(c.lpszStart);
        f.Edit().SendMessage(c.message, c.wParam, 0);
        EXPECT_EQ(f.EditText(), CString(c.lpszText)) << c.lpszStart << " " << c.message;
    }
    // A double click steps with wrapping and commits at once.
    CEditFixture f(L"Blue");
    f.Edit().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(f.pItem->GetValueText(), CString(L"Red"));
}

TEST(CXTPPropertyGridInplaceEditTest, RestrictedItemsPickConstraintsByFirstLetter)
{
    struct Case
    {
        LPCWSTR lpszTyped;
        LPCWSTR lpszText;
    };
    // Case is ignored. The second g finds no other entry and stays on Green, and x matches
    // nothing, so Red is kept.
    const Case cases[] = {{L"g", L"Green"}, {L"gg", L"Green"}, {L"b", L"Blue"}, {L"x", L"Red"}, {L"R", L"Red"}};
    for (const Case& c : cases) {
        CEditFixture f(L"Red", TRUE);
        for (LPCWSTR p = c.lpszTyped; *p != 0; ++p)
            f.Edit().SendMessage(WM_CHAR, *p, 0);
        EXPECT_EQ(f.EditText(), CString(c.lpszText)) << c.lpszTyped;
    }
}

TEST(CXTPPropertyGridInplaceEditTest, ItemMasksApplyToTheEdit)
{
    CGridHost host;
    CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
    CXTPPropertyGridItem* pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Date", L""));
    pItem->SetMask(L"00/00/0000", L"__/__/____");
    pCategory->ExpandItem();
    pItem->MakeCurrent();
    CXTPPropertyGridInplaceEdit& edit = host.m_grid.GetInplaceEdit();
    CString strText;
    edit.GetWindowText(strText);
    EXPECT_EQ(strText, CString(L"__/__/____"));
    host.View().SetFocus();
    // The item passes the character on to the edit, where it fills the first placeholder and
    // leaves the separators in place.
    pItem->OnChar(L'1');
    edit.GetWindowText(strText);
    EXPECT_EQ(strText, CString(L"1_/__/____"));
}
