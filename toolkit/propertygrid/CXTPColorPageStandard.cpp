/*
 * Passes colours between the hexagon chart and the sheet. OnColorChanged goes by the sender in
 * lParam: a colour from the chart goes to the sheet, one from elsewhere goes to the chart. The
 * chart is set with bNotify FALSE, so that showing a colour does not count as choosing it.
 */
#include "toolkit/propertygrid/CXTPColorPageStandard.h"

#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CXTPColorPageStandard, CPropertyPage)

BEGIN_MESSAGE_MAP(CXTPColorPageStandard, CPropertyPage)
    ON_MESSAGE(CXTPColorDialog::kMsgColorChanged, OnColorChanged)
    ON_MESSAGE(CXTPColorDialog::kMsgColorDblClick, OnColorDblClick)
END_MESSAGE_MAP()

CXTPColorPageStandard::CXTPColorPageStandard(CXTPColorDialog* pParentSheet)
    : CPropertyPage(XTP_IDD_COLORSTANDARD), m_pParentSheet(pParentSheet)
{}

BOOL CXTPColorPageStandard::OnInitDialog()
{
    const BOOL bResult = CPropertyPage::OnInitDialog();
    m_wndHex.SubclassDlgItem(XTP_IDC_CLR_HEX, this);
    return bResult;
}

BOOL CXTPColorPageStandard::OnSetActive()
{
    m_pParentSheet->FitPage(this);
    // Loaded on every activation, since the sheet's colour may have changed while another page was
    // showing.
    m_wndHex.SetColor(m_pParentSheet->GetColor(), FALSE);
    return CPropertyPage::OnSetActive();
}

LRESULT CXTPColorPageStandard::OnColorChanged(WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) == m_wndHex.GetSafeHwnd())
        m_pParentSheet->SetNewColor(static_cast<COLORREF>(wParam), FALSE);
    else
        m_wndHex.SetColor(static_cast<COLORREF>(wParam), FALSE);
    return 0;
}

LRESULT CXTPColorPageStandard::OnColorDblClick(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_pParentSheet->EndWithOK();
    return 0;
}
