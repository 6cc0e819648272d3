#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

// The Office tip (style 5): the plain tip on a vertical gradient from the
// loaded style's "Window" colours, framed by the style's "TOOLTIPFRAME"
// image when it has one, else by a one-colour border.
class CXTPToolTipContext::COfficeToolTip : public CXTPToolTipContextToolTip
{
public:
    explicit COfficeToolTip(CXTPToolTipContext* pContext) : CXTPToolTipContextToolTip(pContext) {}

    void DrawBackground(CDC* pDC, TOOLITEM* pTool, CRect rc) override;
};
