/*
 * Draws the button and its arrow from images in the loaded style resource, and the frame from the
 * style's border colours. DrawCombo replaces the base's whole sequence, so the DrawEdges,
 * DrawButtonFace and DrawButtonArrow hooks are not called here. It erases the system's frame and
 * button, then adds the button image, frame, glyph and separator.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeResource.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/propertygrid/CXTPComboBox.h"

void CXTPComboBoxThemeResource::RefreshMetrics(CXTPComboBox* pCombo)
{
    CXTPComboBoxTheme::RefreshMetrics(pCombo);
    CXTPResourceImages* pImages = DAVGetResourceImages();
    m_crBorderHot.SetStandardValue(pImages->GetImageColor(L"RibbonComboBox", L"BorderHilite", COLORREF(-1)));
    m_crBorder.SetStandardValue(pImages->GetImageColor(L"RibbonComboBox", L"Border", COLORREF(-1)));
    m_crBorderDisabled.SetStandardValue(pImages->GetImageColor(L"RibbonComboBox", L"BorderDisabled", COLORREF(-1)));
}

BOOL CXTPComboBoxThemeResource::DrawCombo(CDC* pDC, CXTPComboBox* pCombo)
{
    CXTPResourceImage* pImage = DAVGetResourceImages()->LoadImage(L"TOOLBARBUTTONSCOMBODROPDOWN");
    // Tested before any painting, so returning FALSE leaves the system's drawing intact.
    if (pImage == nullptr)
        return FALSE;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    pDC->SelectClipRgn(nullptr);
    HBRUSH hBrush = pCombo->GetParentBrush(pDC);
    CRect rc;
    pCombo->GetClientRect(&rc);
    FillEdgeBands(pDC->m_hDC, rc, 3, hBrush);
    const BOOL bLeft = (pCombo->GetExStyle() & WS_EX_RIGHT) != 0;
    // With a scroll bar width of 17 at 100% scaling the erased strip is 20 pixels wide on the left
    // side and 19 on the right.
    const int cxArea = ::GetSystemMetrics(SM_CXVSCROLL) + pDpi->ScaleX(bLeft ? 3 : 2);
    FillRectangle(pDC->m_hDC, bLeft ? rc.left : rc.right - cxArea, rc.top, cxArea, rc.Height(), hBrush);
    const CRect rcButton = GetButtonRect(pCombo);

    const BOOL bEnabled = IsEnabled(pCombo);
    const BOOL bDropped = IsDropped(pCombo);
    const BOOL bHot = IsHighlighted(pCombo);
    const CRect rcMargins(2, 2, 2, 2);
    // The order differs by state: here the frame goes first and the button image covers its part
    // of it, while an idle button has the frame drawn over its image.
    if (!bEnabled || bDropped || bHot) {
        const COLORREF clrFrame = !bEnabled ? m_crBorderDisabled : m_crBorder;
        pDC->Draw3dRect(rc, clrFrame, clrFrame);
        // The image holds five states; disabled picks index 4 even if the combo is also dropped or
        // hot, then dropped 3 and hot 2.
        pImage->DrawImageNineGrid(pDC, rcButton, pImage->GetSource(!bEnabled ? 4 : bDropped ? 3 : 2, 5), rcMargins);
    } else {
        pImage->DrawImageNineGrid(pDC, rcButton, pImage->GetSource(0, 5), rcMargins);
        pDC->Draw3dRect(rc, m_crBorder, m_crBorder);
    }

    CXTPResourceImage* pGlyph = DAVGetResourceImages()->LoadImage(L"TOOLBARBUTTONDROPDOWNGLYPH");
    // The glyph is optional: without it the button stays bare, but the combo still counts as
    // drawn.
    if (pGlyph != nullptr) {
        const CSize szGlyph(pDpi->ScaleX(5), pDpi->ScaleY(4));
        // Centres the glyph, one pixel low: in a button 16 by 20 at (84, 0) with a 5 by 4 glyph, x
        // is 84 + 5 = 89 and y is 8 + 1 = 9.
        const CPoint ptGlyph(rcButton.left + (rcButton.Width() - szGlyph.cx) / 2,
                             rcButton.top + (rcButton.Height() - szGlyph.cy) / 2 + 1);
        const int nState = !bEnabled ? 3 : bHot || bDropped ? 1 : 0;
        pGlyph->DrawImageTransparent(pDC, CRect(ptGlyph, szGlyph), pGlyph->GetSource(nState, 4), CRect(0, 0, 0, 0),
                                     RGB(255, 0, 255));
    }
    // The separator skips the first and last row, which belong to the frame.
    if (!bHot && !bDropped)
        pDC->FillSolidRect(rcButton.left, rcButton.top + 1, 1, rcButton.Height() - 2,
                           bEnabled ? m_crBorder : m_crBorderDisabled);
    return TRUE;
}
