/*
 * Shows the import options and closes with OK once the fields convert and the width passes the
 * canvas limit; SvgMode must be set before the dialog starts, since initialisation reads it.
 */
#include "fileio/CMetafileImportDlg.h"

#include "core/CUserPrompt.h"
#include "document/CCanvasSize.h"

CMetafileImportDlg::CMetafileImportDlg(CWnd* pParent)
    : CDialog(IDD, pParent), Mode(0), Width(400), PackageSize(200), SvgMode(0)
{}

void CMetafileImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_MODE_FIRST, Mode);
    DDX_Text(pDX, IDC_WIDTH, Width);
    DDX_Text(pDX, IDC_PACKAGE_SIZE, PackageSize);
}

BOOL CMetafileImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (SvgMode) {
        Mode = 1;
        // The base call has already set the radio buttons from the old Mode, so the new one is
        // sent again.
        UpdateData(FALSE);
        if (CWnd* bitmapChoice = GetDlgItem(IDC_MODE_FIRST))
            bitmapChoice->EnableWindow(FALSE);
        SetWindowText(L"SVG Import");
    }
    return TRUE;
}

void CMetafileImportDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Below 30 the translation takes the canvas's width, which fits.
    if (Width > static_cast<UINT>(CCanvasSize::kLargestSide)) {
        CUserPrompt::Ask(CCanvasSize::RangeMessage(), MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* field = GetDlgItem(IDC_WIDTH))
            GotoDlgCtrl(field);
        return;
    }
    EndDialog(IDOK);
}
