#include "toolkit/themes/CXTPSliderPaintManager.h"

#include "toolkit/foundation/CXTPDpiHelper.h"

CXTPSliderPaintManager::CXTPSliderPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}

void CXTPSliderPaintManager::RefreshMetrics()
{
    CXTPScrollBarPaintManager::RefreshMetrics();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_cxHScroll = pDpi->ScaleX(16);
    m_cyHScroll = pDpi->ScaleY(16);
    m_nThumbLength = pDpi->ScaleX(11);
}
