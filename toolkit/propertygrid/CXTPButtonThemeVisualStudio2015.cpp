/*
 * Gives the inherited drawing its theme id and, without calling the base RefreshMetrics, opens the
 * BUTTON style and loads its colours.
 */
#include "toolkit/propertygrid/CXTPButtonThemeVisualStudio2015.h"

#include "toolkit/foundation/CXTPWinThemeWrapper.h"

CXTPButtonThemeVisualStudio2015::CXTPButtonThemeVisualStudio2015()
{
    m_nThemeId = xtpControlThemeVisualStudio2015;
}

void CXTPButtonThemeVisualStudio2015::RefreshMetrics(CXTPButton* /*pButton*/)
{
    m_pVisualStyle->OpenThemeData(nullptr, L"BUTTON");
    LoadStyleColors(xtpDefaultsVisualStudio2015);
}
