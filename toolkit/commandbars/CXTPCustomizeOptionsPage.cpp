/*
 * Shows settings of the command bars' options and writes each back as soon as its control is
 * clicked. The constructor copies the values into members, the data exchange moves them between
 * members and controls, and every handler first calls UpdateData and then stores just its own
 * setting. Two check boxes depend on another one, and their enabled state is set in OnInitDialog
 * and again in the handler of the box they depend on.
 */
#include "toolkit/commandbars/CXTPCustomizeOptionsPage.h"

#include "platform/classlib/DDX.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/DAV_RESIZE_ANCHOR.h"

IMPLEMENT_DYNAMIC(CXTPCustomizeOptionsPage, CXTPPropertyPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeOptionsPage, CXTPPropertyPage)
    ON_BN_CLICKED(CXTPCustomizeOptionsPage::kIdFullMenus, OnCheckFullMenus)
    ON_BN_CLICKED(CXTPCustomizeOptionsPage::kIdAfterDelay, OnCheckAfterDelay)
    ON_BN_CLICKED(CXTPCustomizeOptionsPage::kIdLargeIcons, OnCheckLargeIcons)
    ON_BN_CLICKED(CXTPCustomizeOptionsPage::kIdScreenTips, OnCheckScreenTips)
    ON_BN_CLICKED(CXTPCustomizeOptionsPage::kIdShortcuts, OnCheckShortcuts)
    ON_CBN_SELCHANGE(CXTPCustomizeOptionsPage::kIdAnimation, OnAnimationChanged)
    ON_BN_CLICKED(CXTPCustomizeOptionsPage::kIdResetData, OnResetData)
END_MESSAGE_MAP()

CXTPCustomizeOptionsPage::CXTPCustomizeOptionsPage(CXTPCustomizeSheet* pSheet) : CXTPPropertyPage(IDD), m_pSheet(pSheet)
{
    // Nothing is checked for null here, so the page can only be made for a sheet that already has
    // its command bars.
    const CXTPCommandBarsOptions* pOptions = GetCommandBars()->GetCommandBarsOptions();
    m_bAlwaysShowFullMenus = pOptions->bAlwaysShowFullMenus;
    m_bShowFullAfterDelay = pOptions->bShowFullAfterDelay;
    m_bLargeIcons = pOptions->bLargeIcons;
    m_bToolBarScreenTips = pOptions->bToolBarScreenTips;
    m_bToolBarAccelTips = pOptions->bToolBarAccelTips;
    m_nAnimationType = pOptions->animationType;
}

CXTPCommandBars* CXTPCustomizeOptionsPage::GetCommandBars() const
{
    return m_pSheet->GetCommandBars();
}

void CXTPCustomizeOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CXTPPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdFullMenus, m_bAlwaysShowFullMenus);
    DDX_Check(pDX, kIdAfterDelay, m_bShowFullAfterDelay);
    DDX_Check(pDX, kIdLargeIcons, m_bLargeIcons);
    DDX_Check(pDX, kIdScreenTips, m_bToolBarScreenTips);
    DDX_Check(pDX, kIdShortcuts, m_bToolBarAccelTips);
    DDX_Control(pDX, kIdAnimation, m_comboAnimation);
    // The combo index is the animation type itself; with nothing selected the member becomes -1.
    DDX_CBIndex(pDX, kIdAnimation, m_nAnimationType);
}

BOOL CXTPCustomizeOptionsPage::OnInitDialog()
{
    CXTPPropertyPage::OnInitDialog();

    // The delay only matters while menus open shortened, so its box is disabled when full menus
    // are always shown. In the same way the shortcut box needs screen tips to be on.
    if (CWnd* pAfterDelay = GetDlgItem(kIdAfterDelay))
        pAfterDelay->EnableWindow(!m_bAlwaysShowFullMenus);
    if (CWnd* pShortcuts = GetDlgItem(kIdShortcuts))
        pShortcuts->EnableWindow(m_bToolBarScreenTips);
    // The group line is attached only if the dialog template has the control.
    if (GetDlgItem(kIdGroupPersonalized) != nullptr)
        m_wndPersonalized.SubclassDlgItem(kIdGroupPersonalized, this);
    if (GetDlgItem(kIdGroupOther) != nullptr)
        m_wndOther.SubclassDlgItem(kIdGroupOther, this);

    // The data exchange below attaches the combo box.
    if (CWnd* pCombo = GetDlgItem(kIdAnimation)) {
        // The strings must be in place before UpdateData selects by index: type 3 picks the fourth
        // entry, loaded from kIdsFirstAnimation + 3. The temporary string lives until SendMessage
        // returns, and by then the combo box has copied the text.
        for (UINT i = 0; i < kAnimationCount; i++)
            pCombo->SendMessage(
                CB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>(DAVGetResourceManager()->LoadString(kIdsFirstAnimation + i).GetString()));
    }
    UpdateData(FALSE);

    AddResizeItem(kIdGroupPersonalized, DAV_RESIZE_ANCHOR(0, 0, 1, 0));
    AddResizeItem(kIdGroupOther, DAV_RESIZE_ANCHOR(0, 0, 1, 0));
    return TRUE;
}

void CXTPCustomizeOptionsPage::OnCheckFullMenus()
{
    // Reads the new state first, since both the enabling and the stored option below use the
    // member.
    UpdateData();
    if (CWnd* pAfterDelay = GetDlgItem(kIdAfterDelay))
        pAfterDelay->EnableWindow(!m_bAlwaysShowFullMenus);
    GetCommandBars()->GetCommandBarsOptions()->bAlwaysShowFullMenus = m_bAlwaysShowFullMenus;
}

void CXTPCustomizeOptionsPage::OnCheckAfterDelay()
{
    UpdateData();
    GetCommandBars()->GetCommandBarsOptions()->bShowFullAfterDelay = m_bShowFullAfterDelay;
}

void CXTPCustomizeOptionsPage::OnCheckLargeIcons()
{
    UpdateData();
    GetCommandBars()->GetCommandBarsOptions()->bLargeIcons = m_bLargeIcons;
    // The icon size shows on the bars at once, so unlike the other settings this one asks for a
    // redraw.
    GetCommandBars()->RedrawCommandBars();
}

void CXTPCustomizeOptionsPage::OnCheckScreenTips()
{
    UpdateData();
    if (CWnd* pShortcuts = GetDlgItem(kIdShortcuts))
        pShortcuts->EnableWindow(m_bToolBarScreenTips);
    GetCommandBars()->GetCommandBarsOptions()->bToolBarScreenTips = m_bToolBarScreenTips;
}

void CXTPCustomizeOptionsPage::OnCheckShortcuts()
{
    UpdateData();
    GetCommandBars()->GetCommandBarsOptions()->bToolBarAccelTips = m_bToolBarAccelTips;
}

void CXTPCustomizeOptionsPage::OnAnimationChanged()
{
    UpdateData();
    // -1 means no selection and must not reach the options.
    if (m_nAnimationType != -1)
        GetCommandBars()->GetCommandBarsOptions()->animationType = m_nAnimationType;
}

void CXTPCustomizeOptionsPage::OnResetData()
{
    UpdateData();
    const CString strText = DAVGetResourceManager()->LoadString(kIdsConfirmResetData);
    // No is the default button; only an explicit yes clears the usage data.
    if (m_pSheet->ShowMessage(strText, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
        GetCommandBars()->ResetUsageData();
}
