/*
 * Builds on the Office 2013 frame, adding edge lines on hot and pressed caption buttons and shadow
 * colours read from the style. RefreshMetrics loads those colours, which reach a shadow when it is
 * next created or its frame's activation changes.
 */
#include "toolkit/themes/CXTPFrameThemeVisualStudio2015.h"

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

constexpr COLORREF kNone = COLORREF(-1);
constexpr COLORREF kActiveShadow = RGB(0, 122, 204);
constexpr COLORREF kInactiveShadow = RGB(48, 48, 48);

} // namespace

// The shadow colours start at their defaults, so they are usable before the first RefreshMetrics.
CXTPFrameThemeVisualStudio2015::CXTPFrameThemeVisualStudio2015(CXTPPaintManager* pPaintManager)
    : CXTPFrameThemeOffice2013(pPaintManager), m_clrActiveShadow(kActiveShadow), m_clrInactiveShadow(kInactiveShadow)
{}

CRect CXTPFrameThemeVisualStudio2015::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    // Calls the flat base directly, so the Office 2013 caption height correction is not applied on
    // top of the 4 pixels.
    CRect rcBorder = CXTPFrameThemeModernUI::CalcFrameBorder(pHook);
    if (pHook != nullptr && pHook->IsMDIMaximizedChild())
        rcBorder.top -= DAVGetDpiHelper()->ScaleY(4);
    return rcBorder;
}

void CXTPFrameThemeVisualStudio2015::DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed,
                                                       BOOL bActive)
{
    CXTPFrameThemeOffice2013::DrawCaptionButton(pDC, rc, nId, bHot, bPressed, bActive);
    if (pDC == nullptr || (!bPressed && !bHot) || GetCaptionButtonPart(nId) == nullptr)
        return;
    // The close button takes its edge from these general sets too, not from its own.
    const COLORREF clrEdge =
        bPressed ? m_csFrameCaptionButtonPressed.m_clrBorder : m_csFrameCaptionButtonHot.m_clrBorder;
    if (clrEdge == kNone)
        return;
    CXTPPenDC pen(pDC->GetSafeHdc(), clrEdge);
    pDC->MoveTo(rc.left, rc.top);
    // LineTo leaves out its end point. In a 34 by 26 button this line covers y 0 to 24, and the
    // bottom line at y 25 supplies the corners. The top stays open, and the close button gets no
    // right edge.
    pDC->LineTo(rc.left, rc.bottom - 1);
    pDC->MoveTo(rc.left, rc.bottom - 1);
    pDC->LineTo(rc.right, rc.bottom - 1);
    if (nId == SC_MINIMIZE || nId == SC_MAXIMIZE || nId == SC_RESTORE) {
        pDC->MoveTo(rc.right - 1, rc.top);
        pDC->LineTo(rc.right - 1, rc.bottom - 1);
    }
}

void CXTPFrameThemeVisualStudio2015::RefreshMetrics()
{
    CXTPFrameThemeOffice2013::RefreshMetrics();
    m_clrActiveShadow = DAVIniColor(L"CommandBars.Frame", L"ActiveShadowColor", kActiveShadow);
    m_clrInactiveShadow = DAVIniColor(L"CommandBars.Frame", L"InactiveShadowColor", kInactiveShadow);
}

CXTPFrameShadow* CXTPFrameThemeVisualStudio2015::CreateFrameShadow(HWND hwndFrame)
{
    return ReplaceFrameShadow(hwndFrame, m_clrActiveShadow);
}

void CXTPFrameThemeVisualStudio2015::OnFrameActivate(BOOL bActive, HWND /*hwndFrame*/, CXTPFrameShadow* pShadow)
{
    if (pShadow != nullptr)
        pShadow->SetColor(bActive ? m_clrActiveShadow : m_clrInactiveShadow);
}

void CXTPFrameThemeVisualStudio2015::SetAccentColor(COLORREF clr)
{
    // Stored as the custom value, while RefreshMetrics writes the standard value of the same
    // colour.
    m_clrFrameBorderActive.SetCustomValue(clr);
}
