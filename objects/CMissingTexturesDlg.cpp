/*
 * Shows the text held in m_text in the report's list control, through the framework's data
 * exchange.
 */
#include "objects/CMissingTexturesDlg.h"

#include "resources/Resource.h"

CMissingTexturesDlg::CMissingTexturesDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CMissingTexturesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MISSING_TEXTURES_LIST, m_text);
}
