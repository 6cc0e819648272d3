/*
 * Draws tabs through the inherited DrawPlainButton and paints the workspace around them by part
 * number. Most parts fill or frame the rectangle they are given, but one changes that rectangle
 * for the caller instead.
 */
#include "toolkit/docking/CXTPTabThemeVisualStudio2012.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

void CXTPTabThemeVisualStudio2012::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    DrawPlainButton(pDC, pItem);
}

void CXTPTabThemeVisualStudio2012::DrawWorkspacePart(CDC* pDC, LPRECT lpRect, int nPart)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rc(lpRect);
    switch (nPart) {
    // Two nested one-pixel frames make a border 2 pixels thick. The line drawn afterwards covers
    // the lower edge of the inner frame, leaving one background row below it.
    case 0: {
        CRect rcFrame = rc;
        pDC->Draw3dRect(&rcFrame, pColorSet->m_clrTabClientBack, pColorSet->m_clrTabClientBack);
        rcFrame.DeflateRect(1, 1);
        pDC->Draw3dRect(&rcFrame, pColorSet->m_clrTabClientBack, pColorSet->m_clrTabClientBack);
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, pColorSet->m_clrTabClientBorder);
        break;
    }
    case 1:
        // Nothing is painted here: the caller's own rectangle is extended upwards by one scaled
        // pixel, so the caller must expect it to change.
        lpRect->top -= pDpi->ScaleY(1);
        break;
    case 2:
        // The separator is painted over the fill, and its thickness follows the DPI scale.
        pDC->FillSolidRect(&rc, pColorSet->m_clrPageFace);
        pDC->FillSolidRect(rc.right - pDpi->ScaleX(1), rc.top, pDpi->ScaleX(1), rc.Height(),
                           pColorSet->m_clrFrameBorder);
        break;
    case 3:
        pDC->FillSolidRect(&rc, pColorSet->m_clrPageFace);
        pDC->FillSolidRect(rc.left, rc.bottom - pDpi->ScaleY(1), rc.Width(), pDpi->ScaleY(1),
                           pColorSet->m_clrFrameBorder);
        break;
    case 4:
        pDC->FillSolidRect(&rc, pColorSet->m_clrTabClientBack);
        break;
    default:
        break;
    }
}
