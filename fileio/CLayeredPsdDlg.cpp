/*
 * Lets the user pick the PSD writer and shadow merging, starting from the stored settings and
 * writing them back only on OK, so Cancel leaves the profile alone.
 */
#include "fileio/CLayeredPsdDlg.h"

#include <algorithm>

#include "core/CSettings.h"

namespace {

const wchar_t* const kFormats[] = {L"PhotoShop 6 and newer", L"PhotoShop 5 and older"};

} // namespace

CLayeredPsdDlg::CLayeredPsdDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_nPsdFormat(std::clamp(CSettings::GetInt(L"Export", L"PSDType", 1), 0, 1)),
      m_bMergeShadows(CSettings::GetInt(L"Export", L"PSDMerge", 0) != 0)
{}

void CLayeredPsdDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_PSD_FORMAT, m_nPsdFormat);
    DDX_Check(pDX, IDC_MERGE_SHADOWS, m_bMergeShadows);
}

BOOL CLayeredPsdDlg::OnInitDialog()
{
    // The list is filled before the base call, whose data exchange selects entry m_nPsdFormat; an
    // empty list would have nothing to select.
    for (const wchar_t* name : kFormats)
        SendDlgItemMessage(IDC_PSD_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    CDialog::OnInitDialog();
    return TRUE;
}

void CLayeredPsdDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CSettings::WriteInt(L"Export", L"PSDType", m_nPsdFormat);
    CSettings::WriteInt(L"Export", L"PSDMerge", m_bMergeShadows);
    CDialog::EndDialog(IDOK);
}
