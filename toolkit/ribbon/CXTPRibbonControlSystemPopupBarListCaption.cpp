/*
 * Implements the caption row that heads a list in the system menu. Its size is fixed in the
 * constructor and returned unchanged, so the length of the caption does not influence the width of
 * the menu. Drawing puts the bold text at the top left and two edge lines below it, the lines only
 * if the paint manager has a ribbon painter.
 */
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListCaption.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

IMPLEMENT_SERIAL(CXTPRibbonControlSystemPopupBarListCaption, CXTPControl, 42 | VERSIONABLE_SCHEMA)

CXTPRibbonControlSystemPopupBarListCaption::CXTPRibbonControlSystemPopupBarListCaption()
{
    // 0x80: the list starts a new row.
    m_dwFlags = CXTPRibbonBar::davOptionNoKeyboardTip | CXTPRibbonBar::davOptionRibbonMenu |
                CXTPRibbonBar::davOptionNoQuickAccess | davControlNewRow;
    // The size is scaled once, with the DPI in force when the row is created.
    m_nWidth = DAVGetDpiHelper()->ScaleX(300);
    m_nHeight = DAVGetDpiHelper()->ScaleY(27);
}

CSize CXTPRibbonControlSystemPopupBarListCaption::GetSize(CDC* /*pDC*/)
{
    return CSize(m_nWidth, m_nHeight);
}

void CXTPRibbonControlSystemPopupBarListCaption::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    if (pPaintManager == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CFont* pOldFont = pDC->SelectObject(pPaintManager->GetRegularBoldFont());
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    // The text area stops 5 scaled pixels above the lower edge. For a row from 0 to 27 at 96 DPI
    // it runs from 4 to 22.
    CRect rcText(m_rcControl.left + pDpi->ScaleX(7), m_rcControl.top + pDpi->ScaleY(4), m_rcControl.right,
                 m_rcControl.bottom - pDpi->ScaleY(5));
    const CString strCaption = GetCaption();
    pDC->DrawText(strCaption, &rcText, DT_SINGLELINE);
    // The previous font goes back into the device context, which the caller continues to use.
    pDC->SelectObject(pOldFont);

    // Filled rather than drawn with the table's line helper: an edge colour
    // of a low value would be read as a table index there.
    if (CXTPRibbonPaintManager* pRibbonPaintManager = pPaintManager->GetRibbonPainter()) {
        // In a row from 0 to 27 at 96 DPI the shadow line lies at y 21 and the highlight at 22,
        // directly below each other. Only their positions are scaled; both stay one pixel high.
        const int nWidth = m_rcControl.Width();
        pDC->FillSolidRect(m_rcControl.left, m_rcControl.bottom - pDpi->ScaleY(6), nWidth, 1,
                           pRibbonPaintManager->m_clrRecentFileListEdgeShadow);
        pDC->FillSolidRect(m_rcControl.left, m_rcControl.bottom - pDpi->ScaleY(5), nWidth, 1,
                           pRibbonPaintManager->m_clrRecentFileListEdgeHighLight);
    }
}

CXTPControl* CXTPRibbonControlSystemPopupBarListCaption::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonControlSystemPopupBarListCaption();
    pClone->Copy(this, bRecursive);
    return pClone;
}
