/*
 * Lets the user show, hide, create, rename, delete and reset toolbars from a check list and four
 * buttons. RefreshList builds the list from the command bars that the owning sheet supplies, and
 * GetSelectedBar turns the selected item back into a bar through the index kept as item data. The
 * handlers act on that bar directly and then bring the list up to date: rename replaces one item
 * in place, while the others rebuild the whole list. UpdateButtons runs after each such change and
 * on each new selection, so the enabled buttons match the bar.
 */
#include "toolkit/commandbars/CXTPCustomizeToolbarsPage.h"

#include "platform/classlib/DDX.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/commandbars/CXTPNewToolbarDlg.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNAMIC(CXTPCustomizeToolbarsPage, CXTPPropertyPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeToolbarsPage, CXTPPropertyPage)
    ON_LBN_SELCHANGE(XTP_IDC_LIST_TOOLBARS, OnSelectionChanged)
    ON_CONTROL(CLBN_CHKCHANGE, XTP_IDC_LIST_TOOLBARS, OnCheckChanged)
    ON_BN_CLICKED(XTP_IDC_BUTTON_NEW, OnNewToolbar)
    ON_BN_CLICKED(XTP_IDC_BUTTON_RENAME, OnRenameToolbar)
    ON_BN_CLICKED(XTP_IDC_BUTTON_DELETE, OnDeleteToolbar)
    ON_BN_CLICKED(XTP_IDC_BUTTON_RESET, OnResetToolbar)
END_MESSAGE_MAP()

CXTPCustomizeToolbarsPage::CXTPCustomizeToolbarsPage(CXTPCustomizeSheet* pSheet)
    : CXTPPropertyPage(IDD), m_pSheet(pSheet)
{}

CXTPCommandBars* CXTPCustomizeToolbarsPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

void CXTPCustomizeToolbarsPage::DoDataExchange(CDataExchange* pDX)
{
    CXTPPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, XTP_IDC_LIST_TOOLBARS, m_checkList);
    DDX_Control(pDX, XTP_IDC_BUTTON_RESET, m_btnReset);
    DDX_Control(pDX, XTP_IDC_BUTTON_RENAME, m_btnRename);
    DDX_Control(pDX, XTP_IDC_BUTTON_DELETE, m_btnDelete);
    DDX_Control(pDX, XTP_IDC_BUTTON_NEW, m_btnNew);
}

BOOL CXTPCustomizeToolbarsPage::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches m_checkList and
    // the buttons; RefreshList returns without filling anything while the list has no window.
    CXTPPropertyPage::OnInitDialog();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->IsLayoutRTL())
        m_checkList.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    RefreshList();
    m_btnNew.EnableWindow(TRUE);
    // The list is anchored to opposite corners and grows with the page; the buttons have both
    // corners at the top right, so they move but keep their size.
    AddResizeItem(XTP_IDC_LIST_TOOLBARS, DAV_RESIZE_ANCHOR(0, 0, 1, 1));
    for (UINT nId : {XTP_IDC_BUTTON_NEW, XTP_IDC_BUTTON_RENAME, XTP_IDC_BUTTON_DELETE, XTP_IDC_BUTTON_RESET})
        AddResizeItem(nId, DAV_RESIZE_ANCHOR(1, 0, 1, 0));
    return TRUE;
}

void CXTPCustomizeToolbarsPage::RefreshList()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || m_checkList.GetSafeHwnd() == nullptr)
        return;
    const int nSelected = m_checkList.GetCurSel();
    // Without a selection this falls back to bar 0, so the first fill selects that bar if it
    // passes the filter below.
    const int nSelectedBar = nSelected != LB_ERR ? static_cast<int>(m_checkList.GetItemData(nSelected)) : 0;
    const int nTopIndex = m_checkList.GetTopIndex();

    // Clearing the list also drops its selection and scroll position, which is why both were read
    // beforehand.
    m_checkList.ResetContent();
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        CXTPToolBar* pBar = pCommandBars->GetAt(i);
        // A bar that is hidden and cannot be closed is left out, so an uncloseable bar in the list
        // was visible when the list was filled.
        if (!pBar->IsCustomizable() || (!pBar->IsCloseable() && !pBar->IsVisible()))
            continue;
        const int nItem = m_checkList.AddString(pBar->GetTitle());
        m_checkList.SetCheck(nItem, pBar->IsVisible() ? 1 : 0);
        // Item numbers and bar indexes drift apart once a bar is skipped: if bar 1 is filtered out
        // of an unsorted list, item 1 stands for bar 2. The index is a position in the command
        // bars, so the list must be rebuilt after bars are removed.
        m_checkList.SetItemData(nItem, static_cast<DWORD_PTR>(i));
        if (i == nSelectedBar)
            m_checkList.SetCurSel(nItem);
    }
    if (m_checkList.GetTopIndex() != nTopIndex)
        m_checkList.SetTopIndex(nTopIndex);
    // If the earlier bar is no longer listed, nothing is selected and this disables Reset, Rename
    // and Delete.
    UpdateButtons();
}

CXTPToolBar* CXTPCustomizeToolbarsPage::GetSelectedBar() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    const int nSelected = m_checkList.GetSafeHwnd() != nullptr ? m_checkList.GetCurSel() : LB_ERR;
    if (pCommandBars == nullptr || nSelected == LB_ERR)
        return nullptr;
    return pCommandBars->GetAt(static_cast<int>(m_checkList.GetItemData(nSelected)));
}

void CXTPCustomizeToolbarsPage::UpdateButtons()
{
    CXTPToolBar* pBar = GetSelectedBar();
    // Two separate flags are needed because both must be FALSE when no bar is selected.
    const BOOL bBuiltIn = pBar != nullptr && pBar->IsBuiltIn();
    const BOOL bCustom = pBar != nullptr && !pBar->IsBuiltIn();
    m_btnReset.EnableWindow(bBuiltIn);
    m_btnRename.EnableWindow(bCustom);
    m_btnDelete.EnableWindow(bCustom);
}

void CXTPCustomizeToolbarsPage::OnSelectionChanged()
{
    UpdateButtons();
}

void CXTPCustomizeToolbarsPage::OnCheckChanged()
{
    // The box has already flipped when this notification arrives, so GetCheck gives the state the
    // user wants. It must be read before RefreshList rebuilds the items.
    const int nSelected = m_checkList.GetCurSel();
    CXTPToolBar* pBar = GetSelectedBar();
    if (pBar == nullptr)
        return;
    if (pBar->IsCloseable()) {
        pBar->SetVisible(m_checkList.GetCheck(nSelected) != 0);
    } else {
        // The bar stays visible, so the box is put back to checked.
        m_checkList.SetCheck(nSelected, 1);
        ::MessageBeep(0);
    }
    RefreshList();
}

void CXTPCustomizeToolbarsPage::OnNewToolbar()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    CXTPNewToolbarDlg dlg(m_pSheet, pCommandBars, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    CXTPToolBar* pBar = pCommandBars->AddCustomBar(dlg.m_strToolbar, static_cast<UINT>(dlg.m_nNewID), FALSE);
    // The list is rebuilt before the site is told, so it already shows the new bar while the site
    // handles the message. The earlier selection is kept rather than moved to the new bar.
    RefreshList();
    CWnd* pSite = pCommandBars->GetSite();
    if (pBar != nullptr && pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_CUSTOMBARCREATED, 0, reinterpret_cast<LPARAM>(pBar));
}

void CXTPCustomizeToolbarsPage::OnRenameToolbar()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPToolBar* pBar = GetSelectedBar();
    if (pBar == nullptr || pBar->IsBuiltIn())
        return;
    CXTPNewToolbarDlg dlg(m_pSheet, pCommandBars, pBar);
    if (dlg.DoModal() != IDOK)
        return;
    pBar->SetTitle(dlg.m_strToolbar);
    // Deleting the string discards the item's check, data and selection, so the bar index is saved
    // first and all three are set again. InsertString puts the new title at the same position
    // without sorting, so the item does not jump.
    const int nItem = m_checkList.GetCurSel();
    const DWORD_PTR nBarIndex = m_checkList.GetItemData(nItem);
    m_checkList.DeleteString(static_cast<UINT>(nItem));
    m_checkList.InsertString(nItem, pBar->GetTitle());
    m_checkList.SetCheck(nItem, pBar->IsVisible() ? 1 : 0);
    m_checkList.SetItemData(nItem, nBarIndex);
    m_checkList.SetCurSel(nItem);
    UpdateButtons();
}

void CXTPCustomizeToolbarsPage::OnDeleteToolbar()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPToolBar* pBar = GetSelectedBar();
    if (pBar == nullptr || pBar->IsBuiltIn())
        return;
    CString strText;
    strText.Format(DAVGetResourceManager()->LoadString(XTP_IDS_CONFIRM_DELETE), pBar->GetTitle().GetString());
    // A selected bar implies a sheet and command bars, since GetSelectedBar returns null without
    // them; hence no separate null checks here.
    if (m_pSheet->ShowMessage(strText, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    // SendMessage returns only after the site has handled it, so the site sees the bar while it is
    // still among the command bars.
    CWnd* pSite = pCommandBars->GetSite();
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_CUSTOMBARDELETING, 0, reinterpret_cast<LPARAM>(pBar));
    pCommandBars->Remove(pBar);
    RefreshList();
}

void CXTPCustomizeToolbarsPage::OnResetToolbar()
{
    CXTPToolBar* pBar = GetSelectedBar();
    if (pBar == nullptr || !pBar->IsBuiltIn())
        return;
    CString strText;
    strText.Format(DAVGetResourceManager()->LoadString(XTP_IDS_CONFIRM_RESET), pBar->GetTitle().GetString());
    if (m_pSheet->ShowMessage(strText, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    pBar->Reset(FALSE);
    // Resetting may change the bar's visibility or title, so the item is read again.
    RefreshList();
}
