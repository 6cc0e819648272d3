/*
 * Fills a CHOOSECOLORW in the constructor and shows the system's colour picker from DoModal, which
 * leaves the chosen colour in that structure. The custom colours sit in a static array, so they
 * last beyond a single dialog.
 */
#include "platform/classlib/CColorDialog.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return colors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_cc()
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // Black is 0 and is the picker's own default, so it needs no CC_RGBINIT.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    if (INT_PTR nResult = IDCANCEL; Redirected(nResult))
        return nResult;
    m_cc.hwndOwner = GetOwnerHwnd();
    // A zero result means a cancel or an error; both give IDCANCEL.
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
