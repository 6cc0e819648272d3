/*
 * Paints a flat framed bar in system colours and draws the close cross with pen strokes, leaving
 * other buttons to the base class. The cross and its rectangle use fixed pixel sizes that must
 * agree with each other.
 */
#include "toolkit/commandbars/CXTPMessageBarThemeOffice2010.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPMessageBar.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"
#include "toolkit/foundation/CXTPPenDC.h"

// The base version is not called, so m_clrContent is left alone; this class's painting does not
// use it.
void CXTPMessageBarThemeOffice2010::RefreshMetrics()
{
    m_clrText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    m_clrBackground.SetStandardValue(::GetSysColor(COLOR_INFOBK));
    m_clrBorder.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
}

void CXTPMessageBarThemeOffice2010::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, m_clrBackground);
    pDC->Draw3dRect(&rcClient, m_clrBorder, m_clrBorder);
}

void CXTPMessageBarThemeOffice2010::DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    if (!pButton->IsCloseButton()) {
        CXTPMessageBarPaintManager::DrawBarButton(pDC, pButton);
        return;
    }
    // Three strokes each way make a cross two pixels thick, the same at every DPI.
    static const POINT kLines[6][2] = {
        {{-4, -3}, {3, 4}}, {{-4, -4}, {4, 4}}, {{-3, -4}, {4, 3}},
        {{-4, 2}, {3, -5}}, {{-4, 3}, {4, -5}}, {{-3, 3}, {4, -4}},
    };
    const CPoint ptCenter = pButton->m_rcButton.CenterPoint();
    CXTPPenDC pen(pDC->m_hDC, m_clrText);
    for (const auto& line : kLines) {
        // LineTo leaves out its end point, so the stroke from (-4, -4) to (4, 4) covers offsets -4
        // to 3, which is eight pixels.
        pDC->MoveTo(ptCenter.x + line[0].x, ptCenter.y + line[0].y);
        pDC->LineTo(ptCenter.x + line[1].x, ptCenter.y + line[1].y);
    }
}

CRect CXTPMessageBarThemeOffice2010::GetCloseButtonRect(int nRight, int nHeight)
{
    // For nRight 400 and nHeight 31 this gives (381, 11, 389, 19). Its centre is (385, 15), so the
    // strokes fill exactly these 8 x 8 pixels.
    const int nTop = (nHeight - 8) / 2;
    return CRect(nRight - 19, nTop, nRight - 11, nTop + 8);
}
