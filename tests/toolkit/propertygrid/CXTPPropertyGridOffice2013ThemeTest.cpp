/*
 * Installs paint theme 12 on a grid and checks the hidden controls it creates, the colours it sets
 * and a complete grid with several kinds of item. The hidden controls are child windows, so they
 * need the grid's window: they appear at once if it exists, and otherwise when it is created. The
 * last test goes the way of a real caller: set up the grid, fill it, expand the category, edit
 * through the items found by caption and read the typed values back.
 */
#include "toolkit/propertygrid/CXTPPropertyGridOffice2013Theme.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/propertygrid/CXTPButton.h"
#include "toolkit/propertygrid/CXTPButtonTheme.h"
#include "toolkit/propertygrid/CXTPComboBox.h"
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2013.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemBool.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemColor.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemDouble.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemEnum.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemNumber.h"

namespace {

// The grid's children with ids 1, 2 and 3: the hidden themed controls.
int HiddenControls(const CXTPPropertyGrid& grid, BOOL* pbAnyVisible)
{
    int n = 0;
    *pbAnyVisible = FALSE;
    // The style bit is read instead of asking IsWindowVisible, which also depends on the parents
    // and would call a shown control invisible under a hidden parent. A missing child is passed
    // over, so the result is the number found.
    for (int nId = 1; nId <= 3; ++nId) {
        HWND hChild = ::GetDlgItem(grid.GetSafeHwnd(), nId);
        if (hChild == nullptr)
            continue;
        ++n;
        *pbAnyVisible |= (::GetWindowLongPtrW(hChild, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    return n;
}

} // namespace

TEST(CXTPPropertyGridOffice2013ThemeTest, HiddenControlsComeWithTheGridWindow)
{
    // Installed after the window exists: three hidden children at once.
    {
        CGridHost host;
        host.m_grid.SetPaintTheme(12);
        // Starts as TRUE so that the check after the call proves the helper has cleared it.
        BOOL bVisible = TRUE;
        EXPECT_EQ(HiddenControls(host.m_grid, &bVisible), 3);
        EXPECT_FALSE(bVisible);
        CXTPPropertyGridPaintManager* pTheme = host.m_grid.GetPaintManager();
        ASSERT_NE(pTheme->m_pHiddenButton, nullptr);
        // The button's theme can be identified by its id; the combo box's theme is recognised by
        // its class.
        EXPECT_EQ(pTheme->m_pHiddenButton->GetTheme()->GetThemeId(), 12);
        EXPECT_NE(dynamic_cast<CXTPComboBoxThemeOffice2013*>(pTheme->m_pHiddenCombo->GetTheme()), nullptr);
    }
    // Installed before: none until the window's refresh.
    CXTPPropertyGrid grid;
    grid.SetPaintTheme(12);
    // With no window to be their parent, the controls cannot be made yet. CreateGrid below brings
    // them.
    EXPECT_EQ(grid.GetPaintManager()->m_pHiddenButton, nullptr);
    CControlHost parent;
    ASSERT_TRUE(grid.CreateGrid(CRect(0, 0, 200, 200), &parent, 5));
    BOOL bVisible = TRUE;
    EXPECT_EQ(HiddenControls(grid, &bVisible), 3);
    EXPECT_FALSE(bVisible);
    // The parent was declared after the grid and so goes out of scope first; the grid's window is
    // destroyed here while both objects still exist.
    grid.DestroyWindow();
}

TEST(CXTPPropertyGridOffice2013ThemeTest, RefreshGivesTheThemeColours)
{
    CGridHost host;
    host.m_grid.SetPaintTheme(12);
    auto* pTheme = dynamic_cast<CXTPPropertyGridOffice2013Theme*>(host.m_grid.GetPaintManager());
    ASSERT_NE(pTheme, nullptr);
    CXTPPropertyGridItemMetrics* pMetrics = pTheme->GetItemMetrics();
    struct Case
    {
        COLORREF clr;
        COLORREF clrExpected;
    };
    // The colours are copied when the array is built, so the theme must already be installed by
    // then. The entries have no names, and a failure prints the index instead.
    const Case cases[] = {
        {pMetrics->m_clrBack, RGB(255, 255, 255)},      {pMetrics->m_clrLine, RGB(213, 225, 242)},
        {pMetrics->m_clrFore, RGB(68, 68, 68)},         {pMetrics->m_clrReadOnlyFore, RGB(177, 177, 177)},
        {pTheme->m_clrHighlight, RGB(43, 87, 154)},     {pTheme->m_clrHighlightText, RGB(255, 255, 255)},
        {pTheme->m_clrShadow, RGB(163, 189, 227)},      {pTheme->m_clrSplitter, RGB(238, 238, 242)},
        {pTheme->m_clrGlyphBorder, RGB(163, 189, 227)}, {pTheme->m_clrGlyphContract, RGB(68, 68, 68)},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].clr, cases[i].clrExpected) << i;
    EXPECT_TRUE(pTheme->m_bDrawSplitters);
}

TEST(CXTPPropertyGridOffice2013ThemeTest, AdvancedPropertiesGridEditsAndReadsBackEveryKind)
{
    CControlHost parent;
    CXTPPropertyGrid grid;
    ASSERT_TRUE(grid.CreateGrid(CRect(0, 0, 300, 280), &parent, 103));
    grid.SetVariableRowHeights(TRUE);
    grid.SetPaintTheme(12);
    grid.m_bHighlightChangedItems = TRUE;
    grid.m_bShowInplaceButtonsAlways = TRUE;
    grid.ShowHelpPanel(FALSE);

    CXTPPropertyGridItem* pObject = grid.AddCategory(L"Object");
    // The value 2 has no caption until the third name is added below, which gives OBJ_BEZIER.
    // Filling it in this late must not mark the item as changed.
    auto* pType = new CXTPPropertyGridItemEnum(L"Type", 2);
    pObject->AddChildItem(pType);
    for (int i = 0; i < 5; ++i) {
        static const LPCWSTR kNames[] = {L"OBJ_SQUARE", L"OBJ_ELLIPSE", L"OBJ_BEZIER", L"OBJ_TEXT", L"OBJ_POLYNOME"};
        // The index serves as the value, so the order of the names decides which one the item
        // shows.
        pType->GetConstraints()->AddConstraint(kNames[i], static_cast<DWORD_PTR>(i));
    }
    pType->MakeReadOnly(TRUE);
    pObject->AddChildItem(new CXTPPropertyGridItemBool(L"Visible", TRUE));
    pObject->AddChildItem(new CXTPPropertyGridItemColor(L"Fill", RGB(10, 20, 30)));
    pObject->AddChildItem(new CXTPPropertyGridItemNumber(L"Amount", 5));
    pObject->AddChildItem(new CXTPPropertyGridItemDouble(L"FBFSpeed", 1.0));
    pObject->ExpandItem();
    // Six rows: the category itself and its five items.
    EXPECT_EQ(grid.GetView()->GetCount(), 6);
    EXPECT_FALSE(pType->DiffersFromDefault());
    EXPECT_EQ(pType->GetValueText(), CString(L"OBJ_BEZIER"));

    auto* pVisible = dynamic_cast<CXTPPropertyGridItemBool*>(grid.FindItemByCaption(L"Visible"));
    // The pointer is null if the caption is missing or belongs to another kind of item, so the
    // test stops here before using it.
    ASSERT_NE(pVisible, nullptr);
    // Takes the same route as a finished edit in the grid, with the text in lower case, and leaves
    // the item different from its default of TRUE.
    pVisible->OnValueEdited(L"false");
    EXPECT_FALSE(pVisible->GetBoolValue());
    EXPECT_TRUE(pVisible->DiffersFromDefault());

    auto* pAmount = dynamic_cast<CXTPPropertyGridItemNumber*>(grid.FindItemByCaption(L"Amount"));
    ASSERT_NE(pAmount, nullptr);
    pAmount->OnValueEdited(L"42");
    EXPECT_EQ(pAmount->GetNumberValue(), 42);
    EXPECT_NE(dynamic_cast<CXTPPropertyGridItemColor*>(grid.FindItemByCaption(L"Fill")), nullptr);
    // By now the list holds every kind added above, with a read-only row and changed rows among
    // them, and a redraw is requested in that state before the window goes.
    grid.RedrawGrid();
    grid.DestroyWindow();
}
