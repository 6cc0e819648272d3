#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"

// The message-bar painter of the Office 2010 styles: a framed bar in the
// system's info colour without a separate message area, and a close cross
// of fixed 8 x 8 pixels drawn with a pen of the text colour.
class CXTPMessageBarThemeOffice2010 : public CXTPMessageBarPaintManager
{
public:
    explicit CXTPMessageBarThemeOffice2010(CXTPPaintManager* pPaintManager) : CXTPMessageBarPaintManager(pPaintManager)
    {}

    // Standard values from the system colours.
    void RefreshMetrics() override;
    void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar) override;
    void DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton) override;
    CRect GetCloseButtonRect(int nRight, int nHeight) override;

    CXTPPaintManagerColor m_clrReserved;
};
