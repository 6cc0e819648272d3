/*
 * Runs a page with two linked list boxes: choosing a category on one shows its controls in the
 * other. The categories must be in place before the dialog opens, because OnInitDialog copies
 * their names once. The command items are bare pointers to controls that the categories own, and
 * FillCommands rebuilds them at each change of category.
 */
#include "toolkit/commandbars/CXTPCustomizeCommandsPage.h"

#include "platform/classlib/CMenu.h"
#include "platform/classlib/DDX.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNAMIC(CXTPCustomizeCommandsPage, CXTPCustomizeCategoryPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeCommandsPage, CXTPCustomizeCategoryPage)
    ON_LBN_SELCHANGE(XTP_IDC_LIST_CATEGORIES, OnCategoriesSelectionChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPCustomizeCommandsPage::CXTPCustomizeCommandsPage(CXTPCustomizeSheet* pSheet)
    : CXTPCustomizeCategoryPage(IDD, pSheet, FALSE)
{}

void CXTPCustomizeCommandsPage::InsertAllCommandsCategory(UINT nIDString, int nIndex, BOOL bSort)
{
    const CString strCategory = DAVGetResourceManager()->LoadString(nIDString);
    auto* pCategory = new DAV_COMMANDBARS_CATEGORYINFO(strCategory, GetCommandBars());
    // The new category is not in m_categories yet, so the loop cannot copy it into itself. Only
    // categories present at this call are covered; those added later are not.
    for (int i = 0; i < m_categories.GetCount(); i++) {
        CXTPControls* pControls = m_categories.GetAt(i)->pControls;
        for (int j = 0; j < pControls->GetCount(); j++)
            pCategory->pControls->AddClone(pControls->GetAt(j), -1, FALSE);
    }
    if (bSort)
        pCategory->pControls->Sort();
    m_categories.Insert(pCategory, nIndex);
}

BOOL CXTPCustomizeCommandsPage::InsertBuiltInMenus(UINT nIDResource, UINT nIDString, int nIndex)
{
    CMenu menu;
    if (!DAVGetResourceManager()->LoadMenu(&menu, nIDResource))
        return FALSE;
    // Made only after the menu has loaded, so a failed load leaves no empty category behind.
    CXTPControls* pControls = GetCategoryControls(DAVGetResourceManager()->LoadString(nIDString), nIndex);
    const int nCount = menu.GetMenuItemCount();
    // Top-level items go in as controls themselves, popups included, whereas InsertCategories
    // makes a category of each popup.
    for (int i = 0; i < nCount; i++)
        pControls->AddMenuItem(&menu, i);
    return TRUE;
}

void CXTPCustomizeCommandsPage::InsertNewMenuCategory(UINT nIDString, int nIndex)
{
    const CString strCaption = DAVGetResourceManager()->LoadString(nIDString);
    CXTPControls* pControls = GetCategoryControls(strCaption, nIndex);
    // The popup is left empty: that is how the commands list knows to clone it for each drag.
    CXTPControl* pControl = pControls->Add(CXTPControl::xtpControlPopup, 0, nullptr, -1, FALSE);
    if (pControl != nullptr)
        pControl->SetCaption(strCaption);
}

void CXTPCustomizeCommandsPage::DoDataExchange(CDataExchange* pDX)
{
    CXTPCustomizeCategoryPage::DoDataExchange(pDX);
    DDX_Control(pDX, XTP_IDC_LIST_COMMANDS, m_lstCommands);
    DDX_Control(pDX, XTP_IDC_LIST_CATEGORIES, m_lstCategories);
}

BOOL CXTPCustomizeCommandsPage::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches both list boxes; they cannot be used
    // before it.
    CXTPCustomizeCategoryPage::OnInitDialog();
    for (int i = 0; i < m_categories.GetCount(); i++) {
        // The item data keeps the category's index, as a sorting list box may reorder the names:
        // with "View" and "Edit" added, "Edit" would be item 0 but hold 1.
        const int nItem = m_lstCategories.AddString(m_categories.GetAt(i)->strCategory);
        m_lstCategories.SetItemData(nItem, static_cast<DWORD_PTR>(i));
    }
    m_lstCategories.SetCurSel(0);

    CXTPCommandBars* pCommandBars = GetCommandBars();
    m_lstCommands.m_pCommandBars = pCommandBars;
    m_lstCommands.m_bDragEnabled = TRUE;
    // Needs m_pCommandBars set above, since the height comes from that paint manager.
    m_lstCommands.SetItemHeight(0, static_cast<UINT>(m_lstCommands.MeasureItemHeight()));
    if (pCommandBars != nullptr && pCommandBars->IsLayoutRTL()) {
        m_lstCommands.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        m_lstCategories.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
    }
    if (pCommandBars != nullptr)
        pCommandBars->GetMouseManager()->AddTrustedWindow(m_hWnd);
    // SetCurSel sends no LBN_SELCHANGE, so the first fill is done by hand.
    FillCommands();
    AddResizeItem(XTP_IDC_LIST_CATEGORIES, DAV_RESIZE_ANCHOR(0, 0, 0, 1));
    AddResizeItem(XTP_IDC_LIST_COMMANDS, DAV_RESIZE_ANCHOR(0, 0, 1, 1));
    return TRUE;
}

void CXTPCustomizeCommandsPage::OnDestroy()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // The window handle is still valid during WM_DESTROY, so it matches the one registered in
    // OnInitDialog.
    if (pCommandBars != nullptr)
        pCommandBars->GetMouseManager()->RemoveTrustedWindow(m_hWnd);
    CXTPCustomizeCategoryPage::OnDestroy();
}

void CXTPCustomizeCommandsPage::FillCommands()
{
    // Emptied before the early returns, so that no item of the former category stays behind.
    m_lstCommands.ResetContent();
    const int nSelected = m_lstCategories.GetCurSel();
    if (nSelected == LB_ERR)
        return;
    const int nCategory = static_cast<int>(m_lstCategories.GetItemData(nSelected));
    DAV_COMMANDBARS_CATEGORYINFO* pCategory = m_categories.GetAt(nCategory);
    if (pCategory == nullptr)
        return;
    CXTPControls* pControls = pCategory->pControls;
    for (int i = 0; i < pControls->GetCount(); i++) {
        CXTPControl* pControl = pControls->GetAt(i);
        // The list box holds no strings, so AddString stores the pointer itself as item data.
        // Controls that are not visible are left out, so an item's position may differ from its
        // index in pControls.
        if (pControl->IsVisible(CXTPControl::davHiddenNoRoom))
            m_lstCommands.AddString(reinterpret_cast<LPCTSTR>(pControl));
    }
}

void CXTPCustomizeCommandsPage::OnCategoriesSelectionChanged()
{
    FillCommands();
}
