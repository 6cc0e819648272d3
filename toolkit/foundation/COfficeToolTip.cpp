/*
 * Paints the background of the Office tip: a gradient first, then either the style's frame image
 * or a plain border on top of it.
 */
#include "toolkit/foundation/COfficeToolTip.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPToolTipContext::COfficeToolTip::DrawBackground(CDC* pDC, TOOLITEM*, CRect rc)
{
    if (pDC == nullptr)
        return;
    const COLORREF clrLight = DAVIniColor(L"Window", L"TooltipLight", RGB(255, 255, 255));
    const COLORREF clrDark = DAVIniColor(L"Window", L"TooltipDark", RGB(201, 217, 239));
    DAVGetDrawHelpers()->GradientFill(pDC, &rc, clrLight, clrDark, FALSE);
    CXTPResourceImages* pImages = DAVGetResourceImages();
    // A style with no ini name is not asked for an image and takes the border path below.
    CXTPResourceImage* pFrame = pImages->GetIniName().IsEmpty() ? nullptr : pImages->LoadImage(L"TOOLTIPFRAME");
    if (pFrame != nullptr) {
        // Magenta is passed as the transparent colour, which keeps the gradient visible behind the
        // frame.
        pFrame->DrawImageTransparent(pDC, rc, pFrame->GetSource(0, 1), CRect(3, 3, 3, 3), RGB(255, 0, 255));
        return;
    }
    const COLORREF clrBorder = DAVIniColor(L"Window", L"TooltipBorder", RGB(118, 118, 118));
    pDC->Draw3dRect(&rc, clrBorder, clrBorder);
}
