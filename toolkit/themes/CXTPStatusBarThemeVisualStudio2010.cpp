/*
 * Fills the whole client area with the background colour that RefreshMetrics set, and draws the
 * gripper pixel by pixel when the desktop is themed. Without theming the gripper is left to the
 * base painter.
 */
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2010.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

void CXTPStatusBarThemeVisualStudio2010::RefreshMetrics()
{
    CXTPStatusBarPaintManager::RefreshMetrics();
    m_clrBackground.SetCustomValue(RGB(41, 57, 85));
    m_clrText.SetCustomValue(RGB(255, 255, 255));
}

void CXTPStatusBarThemeVisualStudio2010::FillStatusBar(CDC* pDC, CWnd* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    ::GetClientRect(pBar->GetSafeHwnd(), &rc);
    const COLORREF clr = Chosen(m_clrBackground);
    if (clr != COLORREF(-1))
        pDC->FillSolidRect(&rc, clr);
}

void CXTPStatusBarThemeVisualStudio2010::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (pDC == nullptr)
        return;
    const BOOL bThemed = m_pPaintManager != nullptr && m_pPaintManager->m_bThemedStatusBar &&
                         m_pPaintManager->GetThemeWrapper() != nullptr &&
                         m_pPaintManager->GetThemeWrapper()->IsAppThemed();
    if (!bThemed) {
        CXTPStatusBarPaintManager::DrawStatusBarGripper(pDC, CRect(rcClient));
        return;
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Row a counts up from the bottom and holds 4 - a dots, so the rows have 4, 3, 2 and 1. At
    // 100% scaling the dots of the bottom row start 4, 7, 10 and 13 pixels left of the right edge.
    for (int a = 0; a < 4; a++)
        for (int i = 0; i < 4 - a; i++) {
            const int x = rcClient.right - i * pDpi->ScaleX(3) - pDpi->ScaleX(4);
            const int y = rcClient.bottom - a * pDpi->ScaleY(3) - pDpi->ScaleX(4);
            // A dot is two by two device pixels at any DPI, lightest at the top left; only the
            // spacing scales.
            pDC->SetPixelV(x, y, RGB(248, 249, 250));
            pDC->SetPixelV(x + 1, y, RGB(198, 206, 221));
            pDC->SetPixelV(x, y + 1, RGB(227, 231, 238));
            pDC->SetPixelV(x + 1, y + 1, RGB(170, 183, 205));
        }
}
