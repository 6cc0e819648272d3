#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The flat message bar of the Office 2013 themes: a pale yellow strip with
// edge lines on chosen sides (the bottom one by default), flat framed
// buttons and a small close cross set in from the right edge.
class CXTPMessageBarThemeOffice2013 : public CXTPMessageBarPaintManager
{
public:
    explicit CXTPMessageBarThemeOffice2013(CXTPPaintManager* pPaintManager)
        : CXTPMessageBarPaintManager(pPaintManager)
    {}

    void RefreshMetrics() override;
    void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar) override;
    void DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton) override;
    CRect GetCloseButtonRect(int nRight, int nHeight) override;

    BOOL m_bBorderLeft = FALSE;
    BOOL m_bBorderTop = FALSE;
    BOOL m_bBorderRight = FALSE;
    BOOL m_bBorderBottom = TRUE;

    CXTPPaintManagerColor m_clrTextHighlight;
    CXTPPaintManagerColor m_clrButtonBack;
    CXTPPaintManagerColor m_clrButtonBackHighlight;
    CXTPPaintManagerColor m_clrButtonBackPushed;
    CXTPPaintManagerColor m_clrButtonBorder;
    CXTPPaintManagerColor m_clrButtonBorderHighlight;
    CXTPPaintManagerColor m_clrButtonBorderPushed;
};
