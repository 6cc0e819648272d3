/*
 * Keeps six number boxes, the hue/saturation field, the luminance bar and the sheet's colour in
 * step. Colours arrive through OnColorChanged, typed numbers through the OnChange handlers, and
 * the sheet's colour through OnSetActive. Each route updates the member values and ends in
 * ShowRgb, which also refreshes the boxes. m_bUpdating is TRUE while the page itself fills or
 * reads the boxes, so the change notifications this raises are not taken for typing.
 */
#include "toolkit/propertygrid/CXTPColorPageCustom.h"

#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/DDX.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CXTPColorPageCustom, CPropertyPage)

namespace {

// Box ids in value order: red, green, blue, hue, saturation, luminance.
const int kEditIds[6] = {XTP_IDC_EDIT_RED, XTP_IDC_EDIT_GREEN, XTP_IDC_EDIT_BLUE,
                         XTP_IDC_EDIT_HUE, XTP_IDC_EDIT_SAT,   XTP_IDC_EDIT_LUM};
// Must keep the order of kEditIds, as OnInitDialog pairs box and spin button by index.
const int kSpinIds[6] = {XTP_IDC_SPIN_RED, XTP_IDC_SPIN_GREEN, XTP_IDC_SPIN_BLUE,
                         XTP_IDC_SPIN_HUE, XTP_IDC_SPIN_SAT,   XTP_IDC_SPIN_LUM};

} // namespace

// Truncation loses a little: 0.5 becomes 127, which goes back as 127 / 255 = 0.498. The outputs
// run in the opposite order to RGBtoHSL's, and swapped arguments would still compile.
void DAVColorToHsl(COLORREF clr, int& nLum, int& nSat, int& nHue)
{
    double h = 0, s = 0, l = 0;
    CXTPDrawHelpers::RGBtoHSL(clr, h, s, l);
    nHue = static_cast<int>(h * 255);
    nSat = static_cast<int>(s * 255);
    nLum = static_cast<int>(l * 255);
}

BEGIN_MESSAGE_MAP(CXTPColorPageCustom, CPropertyPage)
    ON_MESSAGE(CXTPColorDialog::kMsgColorChanged, OnColorChanged)
    ON_MESSAGE(CXTPColorDialog::kMsgColorDblClick, OnColorDblClick)
    ON_EN_CHANGE(XTP_IDC_EDIT_RED, OnChangeRgb)
    ON_EN_CHANGE(XTP_IDC_EDIT_GREEN, OnChangeRgb)
    ON_EN_CHANGE(XTP_IDC_EDIT_BLUE, OnChangeRgb)
    ON_EN_CHANGE(XTP_IDC_EDIT_HUE, OnChangeHue)
    ON_EN_CHANGE(XTP_IDC_EDIT_SAT, OnChangeSat)
    ON_EN_CHANGE(XTP_IDC_EDIT_LUM, OnChangeLum)
END_MESSAGE_MAP()

CXTPColorPageCustom::CXTPColorPageCustom(CXTPColorDialog* pParentSheet)
    : CPropertyPage(XTP_IDD_COLORCUSTOM), m_pParentSheet(pParentSheet)
{}

void CXTPColorPageCustom::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The order must match kEditIds, not the order in which the members are declared.
    int* pValues[6] = {&m_nRed, &m_nGreen, &m_nBlue, &m_nHue, &m_nSat, &m_nLum};
    // The exchange works on copies because a refused box leaves this method by an exception, and
    // the boxes read before it must not have changed the members.
    int nValues[6];
    for (int i = 0; i < 6; i++)
        nValues[i] = *pValues[i];
    for (int i = 0; i < 6; i++) {
        DDX_Text(pDX, kEditIds[i], nValues[i]);
        DDV_MinMaxInt(pDX, nValues[i], 0, 255);
    }
    // Only a complete, valid set replaces the values.
    for (int i = 0; i < 6; i++)
        *pValues[i] = nValues[i];
}

BOOL CXTPColorPageCustom::OnInitDialog()
{
    // The base call fills the boxes, and each fill raises EN_CHANGE before the field and bar are
    // attached.
    m_bUpdating = TRUE;
    const BOOL bResult = CPropertyPage::OnInitDialog();
    m_wndColorWnd.SubclassDlgItem(XTP_IDC_CLR_WND, this);
    m_wndLum.SubclassDlgItem(XTP_IDC_CLR_LUM, this);
    CRect rcBar;
    m_wndLum.GetWindowRect(&rcBar);
    ScreenToClient(&rcBar);
    // GetBarRect takes the same margin off again at top and bottom, so the gradient is not
    // shortened by it.
    rcBar.InflateRect(0, DAVGetDpiHelper()->ScaleY(4));
    m_wndLum.MoveWindow(rcBar);
    for (int i = 0; i < 6; i++) {
        m_wndEdit[i].SubclassDlgItem(static_cast<UINT>(kEditIds[i]), this);
        if (m_wndSpin[i].SubclassDlgItem(static_cast<UINT>(kSpinIds[i]), this))
            m_wndSpin[i].SetRange32(0, 255);
    }
    m_bUpdating = FALSE;
    return bResult;
}

void CXTPColorPageCustom::RefreshBoxes()
{
    const int nValues[6] = {m_nRed, m_nGreen, m_nBlue, m_nHue, m_nSat, m_nLum};
    // The flag is not a counter: it is FALSE on return whatever the caller had set, so OnSetActive
    // raises it only after ShowRgb.
    m_bUpdating = TRUE;
    for (int i = 0; i < 6; i++) {
        CString strOld, strNew;
        strNew.Format(L"%d", nValues[i]);
        GetDlgItemText(kEditIds[i], strOld);
        // Rewriting a box would put its caret back at the start, so a box that already shows the
        // right number is left alone while the user types in it.
        if (strOld != strNew)
            SetDlgItemText(kEditIds[i], strNew);
    }
    m_bUpdating = FALSE;
}

BOOL CXTPColorPageCustom::OnSetActive()
{
    m_pParentSheet->FitPage(this);
    const COLORREF clr = m_pParentSheet->GetColor();
    // The values must be current before the base OnSetActive, which can write them to the boxes
    // again.
    ShowHsl(clr);
    ShowRgb(clr);
    m_bUpdating = TRUE;
    const BOOL bResult = CPropertyPage::OnSetActive();
    m_bUpdating = FALSE;
    return bResult;
}

void CXTPColorPageCustom::ShowHsl(COLORREF clr)
{
    // Sets the three values but not their boxes; those follow when ShowRgb calls RefreshBoxes.
    DAVColorToHsl(clr, m_nLum, m_nSat, m_nHue);
    m_wndColorWnd.SetHueSat(m_nHue / 255.0, m_nSat / 255.0);
    m_wndLum.SetHueSat(m_nHue / 255.0, m_nSat / 255.0);
    m_wndLum.SetLum(m_nLum / 255.0);
}

void CXTPColorPageCustom::ShowRgb(COLORREF clr)
{
    m_nRed = GetRValue(clr);
    m_nGreen = GetGValue(clr);
    m_nBlue = GetBValue(clr);
    RefreshBoxes();
}

void CXTPColorPageCustom::CommitColor(COLORREF clr)
{
    if (clr != m_pParentSheet->GetColor())
        m_pParentSheet->SetNewColor(clr, FALSE);
    // Runs even for an equal colour, because hue or saturation may have changed without altering
    // it: at luminance 0 every hue is black.
    ShowRgb(clr);
}

void CXTPColorPageCustom::TakeColor(COLORREF clr, BOOL bFromSheet)
{
    ShowHsl(clr);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const HWND hWndUnder = ::WindowFromPoint(ptCursor);
    // Gives the focus to the field or bar if the cursor is over it. The null test is needed
    // because GetSafeHwnd is null too while a control has no window.
    if (hWndUnder != nullptr && (hWndUnder == m_wndColorWnd.GetSafeHwnd() || hWndUnder == m_wndLum.GetSafeHwnd()))
        ::SetFocus(hWndUnder);
    if (bFromSheet)
        ShowRgb(clr);
    else
        CommitColor(clr);
}

void CXTPColorPageCustom::CommitHsl()
{
    // Only red, green and blue are derived here. Hue, saturation and luminance stay as entered,
    // where a round trip through RGB could shift them.
    CommitColor(CXTPDrawHelpers::HSLtoRGB(m_nHue / 255.0, m_nSat / 255.0, m_nLum / 255.0));
}

LRESULT CXTPColorPageCustom::OnColorChanged(WPARAM wParam, LPARAM lParam)
{
    const HWND hWndFrom = reinterpret_cast<HWND>(lParam);
    COLORREF clr = static_cast<COLORREF>(wParam);
    if (hWndFrom == m_wndColorWnd.GetSafeHwnd()) {
        m_nSat = static_cast<int>(m_wndColorWnd.GetSat() * 255);
        m_nHue = static_cast<int>(m_wndColorWnd.GetHue() * 255);
        clr = CXTPDrawHelpers::HSLtoRGB(m_nHue / 255.0, m_nSat / 255.0, 0.5);
        m_wndLum.SetHueSat(m_nHue / 255.0, m_nSat / 255.0);
    } else if (hWndFrom == m_wndLum.GetSafeHwnd()) {
        // The colour is rebuilt from the truncated value, not taken from wParam, so it agrees with
        // the boxes: 0.75 becomes 191 and is used as 191 / 255.
        m_nLum = static_cast<int>(m_wndLum.GetLum() * 255);
        clr = CXTPDrawHelpers::HSLtoRGB(m_nHue / 255.0, m_nSat / 255.0, m_nLum / 255.0);
    } else {
        TakeColor(clr, hWndFrom == m_pParentSheet->GetSafeHwnd());
        return 0;
    }
    CommitColor(clr);
    return 0;
}

LRESULT CXTPColorPageCustom::OnColorDblClick(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_pParentSheet->EndWithOK();
    return 0;
}

BOOL CXTPColorPageCustom::ReadBoxes()
{
    m_bUpdating = TRUE;
    // Reads all six boxes whichever one changed, so one refused box makes every OnChange handler
    // return before it touches field, bar or sheet.
    const BOOL bResult = UpdateData(TRUE);
    m_bUpdating = FALSE;
    return bResult;
}

void CXTPColorPageCustom::OnChangeRgb()
{
    if (m_bUpdating || !ReadBoxes())
        return;
    TakeColor(RGB(m_nRed, m_nGreen, m_nBlue), FALSE);
}

void CXTPColorPageCustom::OnChangeHue()
{
    if (m_bUpdating || !ReadBoxes())
        return;
    m_wndColorWnd.SetHue(m_nHue / 255.0);
    // The bar's gradient depends on both hue and saturation, so it gets the pair although only one
    // changed.
    m_wndLum.SetHueSat(m_nHue / 255.0, m_nSat / 255.0);
    CommitHsl();
}

void CXTPColorPageCustom::OnChangeSat()
{
    if (m_bUpdating || !ReadBoxes())
        return;
    m_wndColorWnd.SetSat(m_nSat / 255.0);
    m_wndLum.SetHueSat(m_nHue / 255.0, m_nSat / 255.0);
    CommitHsl();
}

void CXTPColorPageCustom::OnChangeLum()
{
    if (m_bUpdating || !ReadBoxes())
        return;
    m_wndLum.SetLum(m_nLum / 255.0);
    CommitHsl();
}
