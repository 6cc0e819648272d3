/*
 * Paints the status bar from the images and INI colours of the loaded style. RefreshMetrics stores
 * the colours as custom values, which the pane edges later read back through Chosen, while the
 * images are asked for by name at each paint through StyleImage. A null from StyleImage makes the
 * caller leave that image out. The bar is painted in two layers, the light image first and the
 * dark one over it, so their order matters.
 */
#include "toolkit/themes/CXTPStatusBarThemeResource.h"

#include <vector>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPResourceTheme.h"

namespace {

constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr LPCTSTR kSection = L"StatusBar";

// The style's image of that name when a style INI is loaded and the image
// has pixels, else null.
CXTPResourceImage* StyleImage(CXTPResourceTheme* pTheme, LPCTSTR lpszName)
{
    if (pTheme == nullptr || !DAVGetResourceImages()->IsValid())
        return nullptr;
    CXTPResourceImage* pImage = pTheme->LoadImage(lpszName);
    return pImage != nullptr && pImage->GetWidth() > 0 && pImage->GetHeight() > 0 ? pImage : nullptr;
}

} // namespace

CXTPStatusBarThemeResource::CXTPStatusBarThemeResource(CXTPResourceTheme* pTheme)
    : CXTPStatusBarPaintManager(pTheme), m_pTheme(pTheme)
{}

void CXTPStatusBarThemeResource::RefreshMetrics()
{
    // The base refresh goes first so that the style's colours are set on top of its values.
    CXTPStatusBarPaintManager::RefreshMetrics();
    m_clrText.SetCustomValue(DAVIniColor(kSection, L"StatusBarText", ::GetSysColor(COLOR_BTNTEXT)));
    m_clrTextGray.SetCustomValue(DAVIniColor(kSection, L"StatusBarTextGray", ::GetSysColor(COLOR_GRAYTEXT)));
    m_clrGripperLite.SetCustomValue(DAVIniColor(kSection, L"GripperLite", RGB(255, 255, 255)));
    m_clrGripperDark.SetCustomValue(DAVIniColor(kSection, L"GripperDark", DAVGetColorManager()->GetColor(39)));
}

void CXTPStatusBarThemeResource::FillStatusBar(CDC* pDC, CWnd* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !DAVGetResourceImages()->IsValid())
        return;
    CRect rcClient;
    ::GetClientRect(pBar->GetSafeHwnd(), &rcClient);
    if (CXTPResourceImage* pLight = StyleImage(m_pTheme, L"STATUSBARLIGHT"))
        pLight->DrawImage(pDC, rcClient, pLight->GetSource());

    auto* pStatusBar = dynamic_cast<CXTPStatusBar*>(pBar);
    if (pStatusBar == nullptr)
        return;
    // Hidden panes are left out here so that the last entry is the last pane on screen, even when
    // hidden ones follow it.
    std::vector<CXTPStatusBarPane*> arrVisible;
    for (int i = 0; i < pStatusBar->GetPaneCount(); i++) {
        CXTPStatusBarPane* pPane = pStatusBar->GetPane(i);
        if (pPane != nullptr && pPane->IsVisible())
            arrVisible.push_back(pPane);
    }
    CXTPResourceImage* pDark = nullptr;
    for (size_t i = 0; i < arrVisible.size(); i++) {
        if (!arrVisible[i]->m_bDarkBackground)
            continue;
        // The dark image is looked up at the first dark pane and then reused. If the style has
        // none, no later pane could be drawn either, so the loop ends.
        if (pDark == nullptr && (pDark = StyleImage(m_pTheme, L"STATUSBARDARK")) == nullptr)
            return;
        const CRect rcPane = arrVisible[i]->GetRect();
        // In a client area 500 wide, a dark pane at 300 to 380 is filled to 380 when another
        // visible pane follows and to 500 when it is the last. The height is the whole bar's, not
        // the pane's.
        const int nRight = i + 1 < arrVisible.size() ? rcPane.right : rcClient.right;
        const CRect rcDark(rcPane.left, rcClient.top, nRight, rcClient.bottom);
        if (!rcDark.IsRectEmpty())
            pDark->DrawImage(pDC, rcDark, pDark->GetSource());
    }
}

void CXTPStatusBarThemeResource::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/,
                                                         BOOL bGripperPane)
{
    if (pDC == nullptr || bGripperPane)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int cx = pDpi->ScaleX(1);
    // The edge starts at the top of rc and stops two scaled pixels short of its bottom: 20 high
    // for a pane of 22 at 100% scaling. A pane too low for that gets no edge.
    const int cy = rc.Height() - pDpi->ScaleY(2);
    if (cy <= 0)
        return;
    // An etched edge: dark inside the pane's right edge, light just past it.
    const struct
    {
        int x;
        COLORREF clr;
    } lines[] = {{rc.right - cx, Chosen(m_clrGripperDark)}, {rc.right, Chosen(m_clrGripperLite)}};
    // A colour of kNone drops only its own line; the other is still drawn.
    for (const auto& line : lines)
        if (line.clr != kNone)
            pDC->FillSolidRect(line.x, rc.top, cx, cy, line.clr);
}

void CXTPStatusBarThemeResource::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (pDC == nullptr)
        return;
    CXTPResourceImage* pGripper = StyleImage(m_pTheme, L"STATUSBARGRIPPER");
    if (pGripper == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rcSrc = pGripper->GetSource();
    const int nRight = rcClient.right - pDpi->ScaleX(1);
    const int nBottom = rcClient.bottom - pDpi->ScaleY(4);
    // The image is scaled from its source size and kept off the corner. At 100% scaling, a 12 by
    // 12 image in a client area of 500 by 22 covers 487 to 499 across and 6 to 18 down.
    const CRect rcDest(nRight - pDpi->ScaleX(rcSrc.Width()), nBottom - pDpi->ScaleY(rcSrc.Height()), nRight, nBottom);
    pGripper->DrawImageTransparent(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0), kMagenta);
}
