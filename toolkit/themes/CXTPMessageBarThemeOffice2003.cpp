/*
 * Paints the message bar in layers: the dock gradient over the client area, then a one-pixel frame
 * and a solid fill for the message area, with the theme's colours read afresh on each call.
 */
#include "toolkit/themes/CXTPMessageBarThemeOffice2003.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPMessageBar.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

CXTPMessageBarThemeOffice2003::CXTPMessageBarThemeOffice2003(CXTPCommandBarsOffice2003Theme* pTheme)
    : CXTPMessageBarPaintManager(pTheme), m_pTheme(pTheme)
{}

void CXTPMessageBarThemeOffice2003::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_pTheme == nullptr)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // The gradient is laid out over at least half the full-screen width. With 1920 pixels that is
    // 960, so a bar 400 wide shows the first 400 of 960, while one 1200 wide spans the whole
    // gradient.
    const CRect rcGradient(
        rcClient.left, rcClient.top,
        rcClient.left + std::max(static_cast<int>(rcClient.Width()), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2),
        rcClient.bottom);
    CXTPPaintManager::GradientFill(pDC, &rcGradient, m_pTheme->m_clrDockBar.clrFirst, m_pTheme->m_clrDockBar.clrSecond,
                                   TRUE, &rcClient);
    CRect rcMessage = pBar->GetMessageRect();
    const COLORREF clrBorder = m_pTheme->m_clrToolbarShadow;
    pDC->Draw3dRect(&rcMessage, clrBorder, clrBorder);
    // Shrinking by one pixel keeps the fill off the frame just drawn.
    rcMessage.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcMessage, DAVGetColorManager()->GetColor(24));
}
