#pragma once
#include <windows.h>
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPFont.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CXTPPropertyGridPaintManager;

// Fonts and row colours: the paint manager's defaults, or an item's own
// caption or value overrides (where each colour and the normal font fall
// back to the defaults separately while unset).
class CXTPPropertyGridItemMetrics : public CXTPCmdTarget
{
public:
    explicit CXTPPropertyGridItemMetrics(CXTPPropertyGridPaintManager* pPaintManager) : m_pPaintManager(pPaintManager)
    {}

    // Clears the custom value of all eight colours.
    virtual void ClearCustomColors();

    CXTPFont m_xtpFontNormal;
    CXTPFont m_xtpFontBold;
    CXTPFont m_xtpFontUnderline;
    int m_nImage = -1;
    CXTPPaintManagerColor m_clrHelpBack;
    CXTPPaintManagerColor m_clrHelpFore;
    CXTPPaintManagerColor m_clrLine;
    CXTPPaintManagerColor m_clrFore;
    CXTPPaintManagerColor m_clrCategoryFore;
    CXTPPaintManagerColor m_clrBack;
    CXTPPaintManagerColor m_clrReadOnlyFore;
    CXTPPaintManagerColor m_clrVerbFace;
    UINT m_uDrawTextFormat = DT_VCENTER | DT_SINGLELINE;
    int m_nMaxLength = 0;

    CXTPPropertyGridPaintManager* m_pPaintManager;
};

// A colour slot that has a standard or a custom value.
inline BOOL IsColorSet(const CXTPPaintManagerColor& clr)
{
    return clr.GetStandardColor() != COLORREF(-1) || clr.GetCustomColor() != COLORREF(-1);
}
