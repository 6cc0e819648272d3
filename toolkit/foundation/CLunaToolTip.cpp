/*
 * Paints the tip's background as a vertical gradient with a one-pixel border, choosing the colours
 * at each paint so that a changed system theme shows the next time.
 */
#include "toolkit/foundation/CLunaToolTip.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

void CXTPToolTipContext::CLunaToolTip::DrawBackground(CDC* pDC, TOOLITEM*, CRect rc)
{
    if (pDC == nullptr)
        return;
    // These two hold for the named schemes, which set only the border; the default case replaces
    // both.
    COLORREF clrTop = RGB(255, 212, 151);
    COLORREF clrBottom = RGB(255, 242, 200);
    COLORREF clrBorder;
    switch (DAVGetColorManager()->GetCurrentSystemTheme()) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeRoyale:
    case CXTPColorManager::xtpSystemThemeAero:
        clrBorder = RGB(0, 0, 128);
        break;
    case CXTPColorManager::xtpSystemThemeOlive:
        clrBorder = RGB(63, 93, 56);
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        clrBorder = RGB(75, 75, 111);
        break;
    default:
        clrTop = m_pContext->GetTipBackColor();
        clrBottom = RGB(255, 255, 255);
        clrBorder = RGB(0, 0, 0);
        break;
    }
    // The gradient covers the whole rectangle, so the border has to come after it.
    DAVGetDrawHelpers()->GradientFill(pDC, &rc, clrTop, clrBottom, FALSE);
    pDC->Draw3dRect(&rc, clrBorder, clrBorder);
}
