/*
 * Sets three popup sizes, scaled from 96 DPI, at construction and again on each refresh, which
 * also fetches the border colour.
 */
#include "toolkit/foundation/CXTPControlGalleryPaintManager.h"

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPaintManager.h"

CXTPControlGalleryPaintManager::CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager)
    : m_cyPopupUp(DAVGetDpiHelper()->ScaleY(19)),
      m_cyPopupDown(DAVGetDpiHelper()->ScaleY(19)),
      m_cxPopup(DAVGetDpiHelper()->ScaleX(16)),
      m_pPaintManager(pPaintManager)
{
}

void CXTPControlGalleryPaintManager::RefreshMetrics()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_cyPopupUp = pDpi->ScaleY(19);
    m_cyPopupDown = pDpi->ScaleY(19);
    m_cxPopup = pDpi->ScaleX(16);
    // Until a refresh with an owner the border stays 0, which is black.
    if (m_pPaintManager != nullptr)
        m_clrBorder = m_pPaintManager->GetColor(52);
}
