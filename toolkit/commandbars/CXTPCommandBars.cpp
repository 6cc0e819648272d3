#include "toolkit/commandbars/CXTPCommandBars.h"

CXTPCommandBars::CXTPCommandBars() : m_pOptions(new CXTPCommandBarsOptions)
{
}

CXTPCommandBars::~CXTPCommandBars()
{
    SetPaintManager(nullptr);
    m_pOptions->InternalRelease();
}

void CXTPCommandBars::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    if (m_pPaintManager != nullptr)
        m_pPaintManager->RefreshMetrics();
}
