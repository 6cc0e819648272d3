#include "fileio/CPrintOptionDlg.h"

#include "resources/Resource.h"

CPrintOptionDlg::CPrintOptionDlg(CWnd* pParent)
    : CDialog(IDD_PRINT_SIZE, pParent), m_printMode(0), m_dpi(96), m_width(6.0), m_height(4.0)
{}

void CPrintOptionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PRINT_STRETCH, m_printMode);
    DDX_Text(pDX, IDC_PRINT_DPI, m_dpi);
    DDX_Text(pDX, IDC_PRINT_WIDTH, m_width);
    DDX_Text(pDX, IDC_PRINT_HEIGHT, m_height);
}
