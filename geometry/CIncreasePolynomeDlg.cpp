/*
 * Asks for a number of divisions and shows the resulting increase as the user types: the square of
 * the number, or 1.5 for 1. The upper limit is checked only on OK.
 */
#include "geometry/CIncreasePolynomeDlg.h"

#include <cwchar>

#include "core/CUserPrompt.h"
#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CIncreasePolynomeDlg, CDialog)
    ON_EN_CHANGE(IDC_INCREASE_DIVISIONS, OnDivisionsChanged)
END_MESSAGE_MAP()

CIncreasePolynomeDlg::CIncreasePolynomeDlg(CWnd* pParent) : CDialog(IDD, pParent), m_divisions(0), m_increase(0) {}

void CIncreasePolynomeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INCREASE_DIVISIONS, m_divisions);
    DDX_Text(pDX, IDC_INCREASE_FACTOR, m_increase);
}

void CIncreasePolynomeDlg::OnDivisionsChanged()
{
    CString text;
    GetDlgItemText(IDC_INCREASE_DIVISIONS, text);
    // The whole number at the start of the text; none gives 0.
    m_divisions = static_cast<UINT>(std::wcstoul(text, nullptr, 10));
    // Converting to double first keeps the square of a large entry from wrapping.
    m_increase = m_divisions == 1 ? 1.5 : static_cast<double>(m_divisions) * m_divisions;
    // Both fields are rewritten, so typing "3x" leaves 3 and 9.
    UpdateData(FALSE);
}

void CIncreasePolynomeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // 8 is still accepted and gives 64.
    if (m_divisions > 8) {
        CUserPrompt::Ask(L"The maximum is 8^2 times");
        return;
    }
    EndDialog(IDOK);
}
