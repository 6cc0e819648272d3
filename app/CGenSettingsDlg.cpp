#include "app/CGenSettingsDlg.h"

#include "app/CZelkoraApp.h"
#include "core/CUserPrompt.h"
#include "platform/classlib/DDX.h"

IMPLEMENT_DYNAMIC(CGenSettingsDlg, CDialog)

CGenSettingsDlg::CGenSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CGenSettingsDlg::OnInitDialog()
{
    // Read before the controls are filled; a stored value below the floor
    // (or a negative one) shows the floor.
    const int fonts = CZelkoraApp::GetSettingInt(L"Settings", L"maxFont", 1000);
    m_maxFont = fonts < kMinFonts ? static_cast<UINT>(kMinFonts) : static_cast<UINT>(fonts);
    const BOOL result = CDialog::OnInitDialog();
    // No tablet driver is looked for: the name stays empty.
    SetDlgItemText(kIdTabletName, L"");
    return result;
}

void CGenSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdEmbedTextures, m_embedTextures);
    DDX_Check(pDX, kIdAlwaysEmbed, m_alwaysEmbed);
    DDX_Text(pDX, kIdWidth, m_defWidth);
    DDX_Text(pDX, kIdHeight, m_defHeight);
    DDX_Text(pDX, kIdBackup, m_backup);
    DDX_Text(pDX, kIdUndo, m_undo);
    DDX_Check(pDX, kIdTablet, m_tablet);
    DDX_Check(pDX, kIdFreeform, m_freeform);
    DDX_Text(pDX, kIdPadding, m_padding);
    DDX_Text(pDX, kIdMaxFont, m_maxFont);
    DDX_Check(pDX, kIdResetToolbars, m_resetToolbars);
}

void CGenSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_defWidth > kMaxWidth || m_defHeight > kMaxHeight) {
        CUserPrompt::Ask(L"The maximum size allowed is 1800 x 1500");
        return;
    }
    if (m_defWidth == 0 || m_defHeight == 0) {
        CUserPrompt::Ask(L"The size must be bigger than 0 in both directions.");
        return;
    }
    if (m_maxFont < kMinFonts)
        m_maxFont = kMinFonts;
    // The profile keeps an int: a count beyond it is stored as the largest.
    CZelkoraApp::WriteSettingInt(L"Settings", L"maxFont",
                                 m_maxFont > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(m_maxFont));
    EndDialog(IDOK);
}
