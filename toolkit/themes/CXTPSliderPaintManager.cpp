/*
 * Sets the scaled slider metrics and gathers what a theme needs for one draw: the parts, the
 * pressed part and the hot part.
 */
#include "toolkit/themes/CXTPSliderPaintManager.h"

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPScrollBase.h"

CXTPSliderPaintManager::CXTPSliderPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}

void CXTPSliderPaintManager::RefreshMetrics()
{
    CXTPScrollBarPaintManager::RefreshMetrics();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_cxHScroll = pDpi->ScaleX(16);
    m_cyHScroll = pDpi->ScaleY(16);
    m_nThumbLength = pDpi->ScaleX(11);
}

BOOL CXTPSliderPaintManager::GetSliderState(CXTPScrollBase* pScroll, CSliderState& state)
{
    // The null test must come first. On FALSE the state keeps its defaults, so callers have to
    // leave without drawing from it.
    if (pScroll == nullptr || pScroll->m_spi.fVert || pScroll->m_spi.posMax - pScroll->m_spi.posMin <= 0)
        return FALSE;
    state.parts = CalcParts(pScroll);
    state.nPressed = pScroll->GetPressedPart();
    state.nHot = pScroll->GetHotPart();
    return TRUE;
}
