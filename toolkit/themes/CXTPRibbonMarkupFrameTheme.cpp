/*
 * Draws a window frame out of markup parts that a derived theme supplies through GetBorderPart.
 * DrawFrame checks the theme and style, paints the borders with the caption band clipped out, and
 * then composes the caption in a buffer DC. If the hook reports no visible caption, only the
 * borders are painted.
 */
#include "toolkit/themes/CXTPRibbonMarkupFrameTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPMarkupThemePart.h"

BOOL CXTPRibbonMarkupFrameTheme::IsDrawnForTheme() const
{
    if (m_pPaintManager == nullptr)
        return TRUE;
    const CString strStyle = DAVIniString(L"Theme", L"Compatibility", L"");
    // Groups of themes share one style name. Under "Office2013", theme 12 is drawn and theme 13 is
    // not; a number not listed here is drawn under whatever style is loaded.
    switch (m_pPaintManager->m_nThemeId) {
    case 5:
    case 6:
        return FALSE;
    case 12:
    case 17:
        return strStyle == L"Office2013";
    case 13:
    case 14:
    case 15:
        return strStyle == L"VisualStudio2012";
    case 16:
        return strStyle == L"VisualStudio2015";
    default:
        return TRUE;
    }
}

BOOL CXTPRibbonMarkupFrameTheme::IsBorderActive(CXTPCommandBarsFrameHook* pHook)
{
    // A frame whose shadow window holds the activation still counts as active.
    if (pHook->IsFrameActive())
        return TRUE;
    return pHook->GetFrameShadow() != nullptr && ::GetActiveWindow() == pHook->GetFrameShadow()->GetSafeHwnd();
}

void CXTPRibbonMarkupFrameTheme::DrawFrame(CDC* pDC, CXTPCommandBarsFrameHook* pHook)
{
    HWND hWnd = pHook != nullptr ? pHook->GetSiteHwnd() : nullptr;
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || hWnd == nullptr || !IsDrawnForTheme())
        return;
    if (!pHook->IsCaptionVisible()) {
        DrawFrameBorders(pDC, pHook);
        return;
    }
    // The caption follows the frame's own activation, while DrawFrameBorders also counts the
    // shadow window, so the two can differ.
    const BOOL bActive = pHook->IsFrameActive();
    CRect rcCaption = GetCaptionBandRect(pHook);

    // Borders everywhere but the caption band, which is drawn off screen.
    HRGN hCaption = ::CreateRectRgnIndirect(&rcCaption);
    ::ExtSelectClipRgn(pDC->GetSafeHdc(), hCaption, RGN_DIFF);
    ::DeleteObject(hCaption);
    DrawFrameBorders(pDC, pHook);
    ::SelectClipRgn(pDC->GetSafeHdc(), nullptr);

    if (rcCaption.IsRectEmpty())
        return;
    CXTPBufferDC dc(pDC->GetSafeHdc(), rcCaption);
    // With DWM on, the band's background is left unfilled, but the icon, buttons and title are
    // still drawn.
    if (!pHook->IsDwmEnabled())
        FillCaptionBackground(&dc, rcCaption, hWnd, bActive);
    DrawFrameIcon(&dc, pHook, rcCaption);
    DrawCaptionButtons(&dc, pHook, rcCaption);
    // Moved in only now, so that the icon and buttons are placed in the full band and just the
    // title starts inside the border.
    rcCaption.left += CalcFrameBorder(pHook).left;
    DrawCaptionText(&dc, rcCaption, hWnd, bActive);
}

void CXTPRibbonMarkupFrameTheme::DrawFrameBorders(CDC* pDC, CXTPCommandBarsFrameHook* pHook)
{
    HWND hWnd = pHook != nullptr ? pHook->GetSiteHwnd() : nullptr;
    if (pDC == nullptr || hWnd == nullptr)
        return;
    const BOOL bActive = IsBorderActive(pHook);
    CRect rcWindow;
    CRect rcClient;
    GetFrameRects(hWnd, rcWindow, rcClient);
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);

    struct Piece
    {
        int nKind;
        CRect rc;
    };
    // The pieces tile the frame without overlap: top and bottom take the full width, the sides fit
    // between them. With the client top at 30 and a system caption height of 23, the caption
    // pieces run from 30 to 53 and the plain side pieces from 53 down.
    const Piece pieces[] = {
        {xtpBorderTop, CRect(rcWindow.left, rcWindow.top, rcWindow.right, rcClient.top)},
        {xtpBorderLeftCaption, CRect(rcWindow.left, rcClient.top, rcClient.left, rcClient.top + cyCaption)},
        {xtpBorderLeft, CRect(rcWindow.left, rcClient.top + cyCaption, rcClient.left, rcClient.bottom)},
        {xtpBorderRightCaption, CRect(rcClient.right, rcClient.top, rcWindow.right, rcClient.top + cyCaption)},
        {xtpBorderRight, CRect(rcClient.right, rcClient.top + cyCaption, rcWindow.right, rcClient.bottom)},
        {xtpBorderBottom, CRect(rcWindow.left, rcClient.bottom, rcWindow.right, rcWindow.bottom)},
    };
    for (const Piece& piece : pieces) {
        // The part is asked for on each paint; a null one leaves its strip unpainted.
        if (CXTPMarkupThemePart* pPart = GetBorderPart(piece.nKind, bActive))
            pPart->RenderPart(pDC, &piece.rc);
    }
}
