/*
 * Keeps a blueprint position in m_x and m_y and passes each change to the view at once, so the
 * canvas follows while the dialog is open. The buttons go through MoveTo, which also rewrites the
 * two edits, while typing goes through OnEditChanged, which only reads them. The caller sets m_x
 * and m_y before the dialog opens, because the spin ranges are built from them.
 */
#include "commands/CBluePrintDlg.h"

#include "resources/Resource.h"
#include "view/CZelkoraView.h"

BEGIN_MESSAGE_MAP(CBluePrintDlg, CDialog)
    ON_BN_CLICKED(IDC_BLUEPRINT_MOVE_LEFT, OnLeft)
    ON_BN_CLICKED(IDC_BLUEPRINT_MOVE_RIGHT, OnRight)
    ON_BN_CLICKED(IDC_BLUEPRINT_MOVE_UP, OnUp)
    ON_BN_CLICKED(IDC_BLUEPRINT_MOVE_DOWN, OnDown)
    ON_BN_CLICKED(IDC_BLUEPRINT_CENTER, OnCenter)
    ON_EN_CHANGE(IDC_BLUEPRINT_LEFT, OnEditChanged)
    ON_EN_CHANGE(IDC_BLUEPRINT_TOP, OnEditChanged)
END_MESSAGE_MAP()

CBluePrintDlg::CBluePrintDlg(CZelkoraView* view) : CDialog(static_cast<UINT>(IDD), view), m_view(view) {}

void CBluePrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BLUEPRINT_LEFT_SPIN, m_spinX);
    DDX_Control(pDX, IDC_BLUEPRINT_TOP_SPIN, m_spinY);
}

BOOL CBluePrintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A start at 40 gives the spin -60 to 140. The buttons and typed numbers are not held to this
    // range.
    m_spinX.SetRange32(m_x - kSpinReach, m_x + kSpinReach);
    m_spinY.SetRange32(m_y - kSpinReach, m_y + kSpinReach);
    ShowFields();
    return TRUE;
}

void CBluePrintDlg::ShowFields()
{
    if (m_hWnd == nullptr)
        return;
    // Writing an edit sends its change message at once. Without the flag, OnEditChanged would read
    // the new x with the old y and put that old y back into m_y, so a vertical move would be lost.
    m_writing = true;
    SetDlgItemInt(IDC_BLUEPRINT_LEFT, static_cast<UINT>(m_x), TRUE);
    SetDlgItemInt(IDC_BLUEPRINT_TOP, static_cast<UINT>(m_y), TRUE);
    m_writing = false;
}

void CBluePrintDlg::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
    ShowFields();
    if (m_view != nullptr)
        m_view->SetBlueprintPos(m_x, m_y);
}

void CBluePrintDlg::OnLeft()
{
    MoveTo(m_x - 1, m_y);
}

void CBluePrintDlg::OnRight()
{
    MoveTo(m_x + 1, m_y);
}

void CBluePrintDlg::OnUp()
{
    MoveTo(m_x, m_y - 1);
}

void CBluePrintDlg::OnDown()
{
    MoveTo(m_x, m_y + 1);
}

void CBluePrintDlg::OnCenter()
{
    if (m_view == nullptr)
        return;
    m_view->CenterBlueprintCommand();
    // The view works out the centre, so the result is read back for the fields to show.
    const CPoint centred = m_view->GetBlueprintPos();
    MoveTo(centred.x, centred.y);
}

void CBluePrintDlg::OnEditChanged()
{
    if (m_writing)
        return;
    BOOL readX = FALSE;
    BOOL readY = FALSE;
    const int x = static_cast<int>(GetDlgItemInt(IDC_BLUEPRINT_LEFT, &readX, TRUE));
    const int y = static_cast<int>(GetDlgItemInt(IDC_BLUEPRINT_TOP, &readY, TRUE));
    // A half-typed number (a lone minus sign) moves nothing yet.
    if (!readX || !readY)
        return;
    m_x = x;
    m_y = y;
    if (m_view != nullptr)
        m_view->SetBlueprintPos(m_x, m_y);
}
