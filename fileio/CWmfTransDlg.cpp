#include "fileio/CWmfTransDlg.h"

CWmfTransDlg::CWmfTransDlg() : Stop(0) {}

CWmfTransDlg::~CWmfTransDlg() = default;

void CWmfTransDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOTAL_SIZE, TotalSize);
    DDX_Control(pDX, IDC_PACKAGES, Packages);
    DDX_Control(pDX, IDC_OBJECTS, Objects);
}

void CWmfTransDlg::OnCancel()
{
    // The reader ends at its next record; closing here would leave it
    // writing into a window that is gone.
    Stop = 1;
}
