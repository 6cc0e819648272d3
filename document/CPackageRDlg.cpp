/*
 * Runs a modal choice between four picture buttons and a check box. OnInitDialog gives the buttons
 * their pictures and tips, PreTranslateMessage feeds mouse messages to the tips, and a click on
 * any of the four lands in OnOption, which stores the choice and closes the dialog. Closing it
 * another way leaves m_option as the caller had it.
 */
#include "document/CPackageRDlg.h"

#include <vector>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/DDX.h"
#include "resources/Resource.h"

namespace {

struct OptionButton
{
    UINT control;
    UINT picture;
    const wchar_t* tip;
};

const OptionButton kButtons[] = {
    {IDC_RELOAD_KEEP_RATIO, IDB_RELOAD_KEEP_RATIO, L"Reload, keep Current ratio"},
    {IDC_RELOAD_PACKAGE_RATIO, IDB_RELOAD_PACKAGE_RATIO, L"Reload, set Original ratio"},
    {IDC_RELOAD_ORIGINAL_SIZE, IDB_RELOAD_ORIGINAL_SIZE, L"Reload, Rest size to Original"},
    {IDC_RELOAD_NOTHING, IDB_RELOAD_NOTHING, L"None of these, I am just clicking around..."},
};

// A picture resource whose magenta pixels take the button face colour.
HBITMAP LoadButtonPicture(UINT id)
{
    // LR_CREATEDIBSECTION keeps the pixels in memory that can be edited in place; pictures that
    // are not 24-bit are returned unchanged.
    auto bitmap = static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    DIBSECTION section;
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBitsPixel != 24 || section.dsBm.bmBits == nullptr)
        return bitmap;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Rows are padded to a multiple of 4 bytes, so 5 pixels take 16 bytes, not 15; each row
    // therefore starts from the stride.
    const int stride = section.dsBm.bmWidthBytes;
    for (int y = 0; y < section.dsBm.bmHeight; ++y) {
        BYTE* p = static_cast<BYTE*>(section.dsBm.bmBits) + static_cast<size_t>(y) * stride;
        for (int x = 0; x < section.dsBm.bmWidth; ++x, p += 3) {
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) {
                p[0] = GetBValue(face);
                p[1] = GetGValue(face);
                p[2] = GetRValue(face);
            }
        }
    }
    return bitmap;
}

} // namespace

BEGIN_MESSAGE_MAP(CPackageRDlg, CDialog)
    ON_COMMAND_RANGE(IDC_RELOAD_KEEP_RATIO, IDC_RELOAD_NOTHING, OnOption)
END_MESSAGE_MAP()

CPackageRDlg::CPackageRDlg(CWnd* pParent) : CDialog(IDD_PACKAGE_RELOAD, pParent) {}

CPackageRDlg::~CPackageRDlg()
{
    // The buttons only borrow their bitmaps, so the dialog deletes them; entries of buttons that
    // were not found are still null.
    for (HBITMAP picture : m_pictures)
        if (picture != nullptr)
            ::DeleteObject(picture);
}

void CPackageRDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_RELOAD_RESET_ALL, m_resetAll);
}

BOOL CPackageRDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tips.Create(this);
    for (int i = 0; i < 4; ++i) {
        CWnd* button = GetDlgItem(kButtons[i].control);
        if (button == nullptr)
            continue;
        m_pictures[i] = LoadButtonPicture(kButtons[i].picture);
        button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_pictures[i]));
        m_tips.AddTool(button, kButtons[i].tip);
    }
    m_tips.Activate(TRUE);
    return TRUE;
}

BOOL CPackageRDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tips.m_hWnd != nullptr)
        m_tips.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

void CPackageRDlg::OnOption(UINT nID)
{
    // The option is the distance from the first id, so the four ids must stay consecutive and in
    // option order.
    m_option = static_cast<int>(nID - IDC_RELOAD_KEEP_RATIO);
    // EndDialog does not go through OnOK, so the check box has to be fetched here.
    UpdateData(TRUE);
    EndDialog(IDOK);
}
