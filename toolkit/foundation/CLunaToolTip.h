#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

// The Luna tip (style 4): the plain tip on a gradient by the system's
// colour scheme: a warm yellow with a border of the scheme's colour for the
// blue, olive, silver, royale and aero schemes, the tip colour fading to
// white with a black border otherwise.
class CXTPToolTipContext::CLunaToolTip : public CXTPToolTipContextToolTip
{
public:
    explicit CLunaToolTip(CXTPToolTipContext* pContext) : CXTPToolTipContextToolTip(pContext) {}

    void DrawBackground(CDC* pDC, TOOLITEM* pTool, CRect rc) override;
};
