#include "fileio/CExportDlg.h"

#include "core/CSettings.h"

CExportDlg::CExportDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_bSetDPI(CSettings::GetInt(L"Export", L"DPIYes", 0)),
      m_nDPI(CSettings::GetInt(L"Export", L"DPIVAL", 300))
{}

CExportDlg::~CExportDlg() = default;
