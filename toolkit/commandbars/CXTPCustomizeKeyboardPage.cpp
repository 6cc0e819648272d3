/*
 * Edits the shortcut manager's list through three linked controls. The category combo fills the
 * command list, the selected command fills the list of its keys, and RefreshKeys and UpdateButtons
 * bring the rest in line after a change. Items carry their data with them: a category its
 * controls, a command its control, a key its index in the manager's list. Those indexes go stale
 * as soon as the list changes, so OnAssign, OnRemove and OnResetAll rebuild the keys afterwards.
 */
#include "toolkit/commandbars/CXTPCustomizeKeyboardPage.h"

#include "platform/classlib/CMenu.h"
#include "platform/classlib/DDX.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_DYNAMIC(CXTPCustomizeKeyboardPage, CXTPCustomizeCategoryPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeKeyboardPage, CXTPCustomizeCategoryPage)
    ON_CBN_SELCHANGE(XTP_IDC_COMBO_CATEGORY, OnCategoryChanged)
    ON_LBN_SELCHANGE(XTP_IDC_LBOX_ACCEL_COMMANDS, OnCommandChanged)
    ON_LBN_SELCHANGE(XTP_IDC_LBOX_KEYS, OnKeyChanged)
    ON_EN_CHANGE(XTP_IDC_EDIT_SHORTCUTKEY, OnShortcutKeyChanged)
    ON_BN_CLICKED(XTP_IDC_BUTTON_ASSIGN, OnAssign)
    ON_BN_CLICKED(XTP_IDC_BUTTON_REMOVE, OnRemove)
    ON_BN_CLICKED(XTP_IDC_BUTTON_RESETALL, OnResetAll)
END_MESSAGE_MAP()

namespace {
// A free function, because the constructor needs the manager for m_editShortcutKey while the page
// is still being built. Null when there is no sheet or no command bars.
CXTPShortcutManager* ShortcutManagerOf(CXTPCustomizeSheet* pSheet)
{
    CXTPCommandBars* pCommandBars = pSheet != nullptr ? pSheet->GetCommandBars() : nullptr;
    return pCommandBars != nullptr ? pCommandBars->GetShortcutManager() : nullptr;
}
} // namespace

CXTPCustomizeKeyboardPage::CXTPCustomizeKeyboardPage(CXTPCustomizeSheet* pSheet)
    : CXTPCustomizeCategoryPage(IDD, pSheet, TRUE), m_editShortcutKey(ShortcutManagerOf(pSheet))
{}

CXTPShortcutManager* CXTPCustomizeKeyboardPage::GetShortcutManager() const
{
    return ShortcutManagerOf(m_pSheet);
}

BOOL CXTPCustomizeKeyboardPage::IsSameChord(const DAV_SHORTCUTMANAGER_ACCEL& a, const DAV_SHORTCUTMANAGER_ACCEL& b)
{
    // A shortcut holds up to two keystrokes and both must match. FNOINVERT does not change which
    // keys are pressed, so it is masked out: flags 0x0B (FVIRTKEY, FNOINVERT, FCONTROL) and 0x09
    // (FVIRTKEY, FCONTROL) compare as equal.
    for (int i = 0; i < 2; i++) {
        if ((a.key[i].fVirt & ~FNOINVERT) != (b.key[i].fVirt & ~FNOINVERT) || a.key[i].key != b.key[i].key)
            return FALSE;
    }
    return TRUE;
}

void CXTPCustomizeKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CXTPCustomizeCategoryPage::DoDataExchange(pDX);
    DDX_Control(pDX, XTP_IDC_LBOX_KEYS, m_lboxKeys);
    DDX_Control(pDX, XTP_IDC_LBOX_ACCEL_COMMANDS, m_lboxCommands);
    DDX_Control(pDX, XTP_IDC_COMBO_CATEGORY, m_comboCategory);
    DDX_Control(pDX, XTP_IDC_EDIT_SHORTCUTKEY, m_editShortcutKey);
    DDX_Text(pDX, XTP_IDC_TXT_DESC_OVERVIEW, m_strDesc);
    DDX_CBIndex(pDX, XTP_IDC_COMBO_CATEGORY, m_nCategory);
}

BOOL CXTPCustomizeKeyboardPage::OnInitDialog()
{
    CXTPCustomizeCategoryPage::OnInitDialog();
    for (int i = 0; i < m_categories.GetCount(); i++) {
        DAV_COMMANDBARS_CATEGORYINFO* pCategory = m_categories.GetAt(i);
        // The returned index is used for the item data, because a sorting combo box may not insert
        // at position i.
        const int nItem = m_comboCategory.AddString(pCategory->strCategory);
        m_comboCategory.SetItemDataPtr(nItem, pCategory->pControls);
    }
    m_comboCategory.SetCurSel(0);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->IsLayoutRTL()) {
        m_lboxCommands.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
        m_comboCategory.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
    }
    // The set Reset All returns to: the shortcuts in force when the user
    // first customises them.
    CXTPShortcutManager* pManager = GetShortcutManager();
    if (pManager != nullptr && !pManager->HasOriginalAccelerators())
        pManager->CreateOriginalAccelerators();
    // Needs the selection made above: it reads that back into m_nCategory and then fills the
    // command and key lists.
    OnCategoryChanged();

    AddResizeItem(XTP_IDC_COMBO_CATEGORY, DAV_RESIZE_ANCHOR(0, 0, 0.5f, 0));
    AddResizeItem(XTP_IDC_LBOX_ACCEL_COMMANDS, DAV_RESIZE_ANCHOR(0, 0, 0.5f, 1));
    AddResizeItem(103, DAV_RESIZE_ANCHOR(0.5f, 0, 1, 0));
    AddResizeItem(XTP_IDC_LBOX_KEYS, DAV_RESIZE_ANCHOR(0.5f, 0, 1, 1));
    AddResizeItem(105, DAV_RESIZE_ANCHOR(0.5f, 1, 1, 1));
    AddResizeItem(XTP_IDC_EDIT_SHORTCUTKEY, DAV_RESIZE_ANCHOR(0.5f, 1, 1, 1));
    for (UINT nId : {XTP_IDC_BUTTON_ASSIGN, XTP_IDC_BUTTON_REMOVE, XTP_IDC_BUTTON_RESETALL})
        AddResizeItem(nId, DAV_RESIZE_ANCHOR(1, 0, 1, 0));
    AddResizeItem(110, DAV_RESIZE_ANCHOR(0, 1, 1, 1));
    AddResizeItem(XTP_IDC_TXT_DESC_OVERVIEW, DAV_RESIZE_ANCHOR(0, 1, 1, 1));
    return TRUE;
}

BOOL CXTPCustomizeKeyboardPage::OnSetActive()
{
    // FillCommands takes the category from the combo box, so its selection is put back from
    // m_nCategory first.
    UpdateData(FALSE);
    FillCommands();
    UpdateButtons();
    return CXTPCustomizeCategoryPage::OnSetActive();
}

void CXTPCustomizeKeyboardPage::FillCommands()
{
    m_lboxCommands.ResetContent();
    const int nCategory = m_comboCategory.GetCurSel();
    // With no category selected the pointer is null and the list simply stays empty.
    auto* pControls =
        nCategory != CB_ERR ? static_cast<CXTPControls*>(m_comboCategory.GetItemDataPtr(nCategory)) : nullptr;
    for (int i = 0; pControls != nullptr && i < pControls->GetCount(); i++) {
        CXTPControl* pControl = pControls->GetAt(i);
        const int nId = pControl->GetID();
        const int nType = pControl->GetType();
        // Shortcuts are stored by command id, so a control with id 0 has nothing to bind. Popups
        // and the recent-file entries are left out as well.
        if (nId == 0 || nType == CXTPControl::xtpControlPopup || nType == CXTPControl::xtpControlButtonPopup ||
            (nId >= ID_FILE_MRU_FILE1 && nId <= ID_FILE_MRU_FILE16))
            continue;
        CString strCaption = pControl->GetCaption();
        CXTPDrawHelpers::StripMnemonics(strCaption);
        const int nItem = m_lboxCommands.AddString(strCaption);
        // The item data is the control itself; GetSelectedControl gets it back from there,
        // whatever order the list shows.
        m_lboxCommands.SetItemDataPtr(nItem, pControl);
    }
    if (m_lboxCommands.GetCount() > 0)
        m_lboxCommands.SetCurSel(0);
}

CXTPControl* CXTPCustomizeKeyboardPage::GetSelectedControl() const
{
    const int nSelected = m_lboxCommands.GetSafeHwnd() != nullptr ? m_lboxCommands.GetCurSel() : LB_ERR;
    return nSelected != LB_ERR ? static_cast<CXTPControl*>(m_lboxCommands.GetItemDataPtr(nSelected)) : nullptr;
}

void CXTPCustomizeKeyboardPage::RefreshKeys()
{
    m_lboxKeys.ResetContent();
    CXTPControl* pControl = GetSelectedControl();
    CXTPShortcutManager* pManager = GetShortcutManager();
    if (pControl == nullptr || pManager == nullptr)
        return;
    for (int i = 0; i < pManager->GetCount(); i++) {
        // One command can have several shortcuts, so the whole list is scanned and each match is
        // added.
        CXTPShortcutManagerAccel* pAccel = pManager->GetAt(i);
        if (pAccel->cmd != pControl->GetID())
            continue;
        const int nItem = m_lboxKeys.AddString(pManager->Format(pAccel));
        m_lboxKeys.SetItemData(nItem, static_cast<DWORD_PTR>(i));
    }
    m_strDesc = pControl->GetDescription();
    // This writes every exchanged field, m_nCategory included, so that member must already agree
    // with the combo box or the category would jump back. OnCategoryChanged reads it in first for
    // that reason.
    UpdateData(FALSE);
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::UpdateButtons()
{
    // Text alone does not enable Assign; the box must also have recorded at least one key.
    const BOOL bKey = m_editShortcutKey.GetWindowTextLength() > 0 && m_editShortcutKey.GetKeyCount() > 0;
    GetDlgItem(XTP_IDC_BUTTON_ASSIGN)->EnableWindow(bKey);
    GetDlgItem(XTP_IDC_BUTTON_REMOVE)->EnableWindow(m_lboxKeys.GetCurSel() != LB_ERR);
}

void CXTPCustomizeKeyboardPage::OnCategoryChanged()
{
    UpdateData(TRUE);
    FillCommands();
    RefreshKeys();
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnCommandChanged()
{
    RefreshKeys();
}

void CXTPCustomizeKeyboardPage::OnKeyChanged()
{
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnShortcutKeyChanged()
{
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnAssign()
{
    CXTPControl* pControl = GetSelectedControl();
    CXTPShortcutManager* pManager = GetShortcutManager();
    if (pControl == nullptr || pManager == nullptr)
        return;
    // A copy of the typed keys, so setting the command does not touch the record the edit box
    // keeps.
    DAV_SHORTCUTMANAGER_ACCEL record = *m_editShortcutKey.GetAccel();
    record.cmd = pControl->GetID();

    // This object exists only to be shown to OnBeforeAdd, where a nonzero answer cancels the
    // assignment. It is released either way, and the list gets the record through Add further
    // down.
    auto* pCandidate = new CXTPShortcutManagerAccel(pManager, record);
    const BOOL bCancel = pManager->OnBeforeAdd(pCandidate);
    pCandidate->InternalRelease();
    if (bCancel)
        return;

    // A chord may belong to one command at a time. When it is taken, the user is asked; any answer
    // but yes returns with the list unchanged and the typed key still in the box. The loop stops
    // after the removal because the indexes behind it have shifted.
    for (int i = 0; i < pManager->GetCount(); i++) {
        if (!IsSameChord(*pManager->GetAt(i), record))
            continue;
        if (DAVGetResourceManager()->ShowMessageBox(XTP_IDS_CONFIRM_REASSIGN, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        pManager->RemoveAt(i);
        break;
    }
    pManager->Add(record);

    RefreshKeys();
    m_editShortcutKey.ResetKey();
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnRemove()
{
    CXTPShortcutManager* pManager = GetShortcutManager();
    const int nSelected = m_lboxKeys.GetCurSel();
    if (pManager == nullptr || nSelected == LB_ERR)
        return;
    const int nIndex = static_cast<int>(m_lboxKeys.GetItemData(nSelected));
    CXTPShortcutManagerAccel* pAccel = pManager->GetAt(nIndex);
    // A nonzero answer from OnBeforeRemove keeps the shortcut.
    if (pAccel != nullptr && !pManager->OnBeforeRemove(pAccel))
        pManager->RemoveAt(nIndex);
    RefreshKeys();
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnResetAll()
{
    CXTPShortcutManager* pManager = GetShortcutManager();
    if (pManager == nullptr || m_pSheet == nullptr)
        return;
    const CString strText = DAVGetResourceManager()->LoadString(XTP_IDS_CONFIRM_KEYBOARD);
    // The second button, No, is the default, so pressing Enter by reflex does not discard the
    // user's shortcuts.
    if (m_pSheet->ShowMessage(strText, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    pManager->Reset();
    RefreshKeys();
    UpdateButtons();
}
