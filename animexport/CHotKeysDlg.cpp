/*
 * Lets the user edit the capture hot keys. The keys are read before the controls are filled, and
 * OK runs the same exchange in the other direction, normalises the key texts and writes them. The
 * help choice passes through the exchange but is not stored here.
 */
#include "animexport/CHotKeysDlg.h"

#include "resources/CaptureResource.h"
#include "resources/Resource.h"

namespace {

// The controls of each hot key: CTRL, SHIFT, ALT, Windows, key text.
const int kControls[CHotKeysDlg::kKeyCount][5] = {
    {IDC_HOTKEY1_CTRL, IDC_HOTKEY1_SHIFT, IDC_HOTKEY1_ALT, IDC_HOTKEY1_WIN, IDC_HOTKEY1_KEY},
    {IDC_HOTKEY2_CTRL, IDC_HOTKEY2_SHIFT, IDC_HOTKEY2_ALT, IDC_HOTKEY2_WIN, IDC_HOTKEY2_KEY},
    {IDC_HOTKEY3_CTRL, IDC_HOTKEY3_SHIFT, IDC_HOTKEY3_ALT, IDC_HOTKEY3_WIN, IDC_HOTKEY3_KEY},
    {IDC_HOTKEY4_CTRL, IDC_HOTKEY4_SHIFT, IDC_HOTKEY4_ALT, IDC_HOTKEY4_WIN, IDC_HOTKEY4_KEY},
    {IDC_HOTKEY5_CTRL, IDC_HOTKEY5_SHIFT, IDC_HOTKEY5_ALT, IDC_HOTKEY5_WIN, IDC_HOTKEY5_KEY},
};
} // namespace

CHotKeysDlg::CHotKeysDlg(CWnd* pParent) : CDialog(IDD_HOTKEYS, pParent), m_bShowHelp(0) {}

BOOL CHotKeysDlg::OnInitDialog()
{
    // Must come before the base class call, which fills the controls from m_keys through
    // DoDataExchange.
    m_keys.Read();
    return CDialog::OnInitDialog();
}

void CHotKeysDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kKeyCount; ++i) {
        DDX_Check(pDX, kControls[i][0], m_keys.ctrl[i]);
        DDX_Check(pDX, kControls[i][1], m_keys.shift[i]);
        DDX_Check(pDX, kControls[i][2], m_keys.alt[i]);
        DDX_Check(pDX, kControls[i][3], m_keys.win[i]);
        DDX_Text(pDX, kControls[i][4], m_keys.key[i]);
    }
    DDX_Check(pDX, IDC_HOTKEYS_SHOW_HELP, m_bShowHelp);
}

void CHotKeysDlg::OnOK()
{
    // When the exchange fails the dialog stays open and nothing is written.
    if (!UpdateData(TRUE))
        return;
    // The Show Interface key is kept as typed.
    for (int i = 0; i < kKeyCount - 1; ++i)
        m_keys.key[i].MakeUpper();
    m_keys.Write();
    EndDialog(IDOK);
}
