/*
 * Starts the progress metric at 16, scaled vertically by the DPI helper.
 */
#include "toolkit/foundation/CXTPProgressPaintManager.h"

#include "toolkit/foundation/CXTPDpiHelper.h"

CXTPProgressPaintManager::CXTPProgressPaintManager(CXTPPaintManager* pPaintManager)
    : m_pPaintManager(pPaintManager), m_cyProgress(DAVGetDpiHelper()->ScaleY(16))
{
}
