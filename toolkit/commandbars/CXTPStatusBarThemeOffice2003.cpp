/*
 * Gives the status bar its Office 2003 look when themed drawing is off, and otherwise passes
 * frames and gripper to the base painter. RefreshMetrics picks the frame colour, which
 * DrawStatusBarPaneBorder later reads from m_clrBackground, so it has to run before painting.
 */
#include "toolkit/commandbars/CXTPStatusBarThemeOffice2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

void CXTPStatusBarThemeOffice2003::RefreshMetrics()
{
    CXTPStatusBarPaintManager::RefreshMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    COLORREF clrBorder =
        CXTPColorManager::MixColors(pColors->GetColor(COLOR_3DFACE), pColors->GetColor(COLOR_WINDOW), 70);
    // System themes 1 to 5 replace the mixed colour with a fixed one; other values keep the mix.
    switch (pColors->GetCurrentSystemTheme()) {
    case 1:
    case 2:
    case 4:
    case 5:
        clrBorder = RGB(0xD3, 0xD3, 0xD3);
        break;
    case 3:
        clrBorder = RGB(0xEC, 0xEA, 0xDA);
        break;
    default:
        break;
    }
    m_clrBackground.SetCustomValue(clrBorder);
}

void CXTPStatusBarThemeOffice2003::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane,
                                                           BOOL bGripperPane)
{
    BOOL bThemed = m_pOwner != nullptr && m_pOwner->m_bThemedStatusBar && m_pOwner->GetThemeWrapper() != nullptr &&
                   m_pOwner->GetThemeWrapper()->IsAppThemed();
    if (!bThemed) {
        COLORREF clr = static_cast<COLORREF>(m_clrBackground);
        // The same colour on all four sides makes the frame flat instead of raised or sunken.
        pDC->Draw3dRect(&rc, clr, clr);
        return;
    }
    CXTPStatusBarPaintManager::DrawStatusBarPaneBorder(pDC, rc, pPane, bGripperPane);
}

void CXTPStatusBarThemeOffice2003::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (IsThemed()) {
        CXTPStatusBarPaintManager::DrawStatusBarGripper(pDC, rcClient);
        return;
    }
    int nDpi = DAVGetDpiHelper()->GetDpiX();
    int nLines = nDpi >= 144 ? 7 : nDpi >= 120 ? 6 : 5;
    int nDark = nDpi >= 144 ? 4 : 3;
    HDC hDC = pDC->GetSafeHdc();
    // Draws one slanted line across the bottom right corner; a larger nOffset lies further from
    // it. The old pen is selected back first, because a pen still selected in a DC can't be
    // deleted.
    auto diagonal = [&](int nOffset, COLORREF clr) {
        HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
        HGDIOBJ hOld = ::SelectObject(hDC, hPen);
        ::MoveToEx(hDC, rcClient.right - nOffset, rcClient.bottom, nullptr);
        ::LineTo(hDC, rcClient.right, rcClient.bottom - nOffset);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hPen);
    };
    for (int nBand = 0; nBand < 3; nBand++) {
        for (int i = 0; i < nLines; i++) {
            if (i == nDark)
                continue;
            // Below 120 DPI a band has 5 steps: offsets 1 to 3 dark, 4 left blank, 5 light. The
            // next band starts at 6, the third at 11.
            diagonal(nBand * nLines + i + 1, static_cast<COLORREF>(i < nDark ? m_clrGripperDark : m_clrGripperLite));
        }
    }
}
