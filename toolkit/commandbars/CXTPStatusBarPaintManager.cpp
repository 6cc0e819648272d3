/*
 * Paints a status bar in pieces: background, pane borders and separators, button faces, pane
 * contents, switches and the size gripper. Background, border and gripper use the visual theme
 * when IsThemed allows it and otherwise fall back to plain GDI drawing with 3D colours. Hot state
 * is read from the bar and pressed state from the pane, so nothing about the mouse is kept here.
 * The text and gripper colours come from fields that RefreshMetrics fills, so it has to run before
 * the first paint and again after system colours change. Switch panes need a measuring call before
 * a drawing call.
 */
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {
// Bar type and position of a status-bar button face: a toolbar at the bottom.
constexpr int kBarTypeToolBar = 1;
constexpr int kBarPositionBottom = 1;
} // namespace

COLORREF CXTPStatusBarPaintManager::Chosen(const CXTPPaintManagerColor& clr)
{
    return static_cast<COLORREF>(clr);
}

// Guards DrawThemePart, which uses the paint manager and its theme wrapper without null checks.
// Test this first on any new path that draws a theme part.
BOOL CXTPStatusBarPaintManager::IsThemed() const
{
    return m_pPaintManager != nullptr && m_pPaintManager->m_bThemedStatusBar &&
           m_pPaintManager->GetThemeWrapper() != nullptr && m_pPaintManager->GetThemeWrapper()->IsAppThemeReady();
}

void CXTPStatusBarPaintManager::DrawThemePart(CDC* pDC, int nPart, const CRect& rc)
{
    m_pPaintManager->GetThemeWrapper()->DrawThemeBackground(pDC->GetSafeHdc(), nPart, 0, &rc, nullptr);
}

void CXTPStatusBarPaintManager::FillStatusBar(CDC* pDC, CWnd* pBar)
{
    CRect rc;
    ::GetClientRect(pBar->GetSafeHwnd(), &rc);
    if (IsThemed())
        DrawThemePart(pDC, 0, rc);
    else
        pDC->FillSolidRect(&rc, DAVGetColorManager()->GetColor(COLOR_3DFACE));
}

// Hot and pressed colours apply to button panes only, because only those get a highlighted face
// behind the text. Other panes, and button panes at rest, use the plain status-bar text colour.
COLORREF CXTPStatusBarPaintManager::GetTextColor(CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    BOOL bHot = pBar != nullptr && pBar->m_pHotPane == pPane;
    if (pPane->m_bButton && (bHot || pPane->m_bPressed) && m_pPaintManager != nullptr)
        return m_pPaintManager->GetRectangleTextColor(bHot, pPane->m_bPressed, TRUE, FALSE, FALSE, kBarTypeToolBar,
                                                      kBarPositionBottom);
    return Chosen(m_clrText);
}

void CXTPStatusBarPaintManager::DrawStatusBarPaneButton(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    BOOL bHot = pBar != nullptr && pBar->m_pHotPane == pPane;
    BOOL bPopOut = (pPane->m_dwStyle & SBPS_POPOUT) != 0;
    // A button pane at rest draws no face, so the bar background shows through; the pop-out style
    // keeps a face visible at all times by passing itself as the checked state.
    if (!(bHot || pPane->m_bPressed || bPopOut) || m_pPaintManager == nullptr)
        return;
    m_pPaintManager->DrawRectangle(pDC, rc, bHot, pPane->m_bPressed, TRUE, bPopOut, FALSE, kBarTypeToolBar,
                                   kBarPositionBottom);
}

void CXTPStatusBarPaintManager::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    BOOL bEnabled = pPane->IsEnabled();
    // Only the text or markup is suppressed for a disabled pane; its icon is still drawn in the
    // disabled form. A pane without a bar draws its text.
    BOOL bDrawText = bEnabled || pBar == nullptr || pBar->m_bDrawDisabledText;

    if (pPane->m_clrBackground != COLORREF(-1)) {
        CRect rcFill = rc;
        // Leaves a one-pixel frame unfilled so the fill does not cover the pane border.
        if ((pPane->m_dwStyle & SBPS_NOBORDERS) == 0)
            rcFill.DeflateRect(1, 1);
        pDC->FillSolidRect(&rcFill, pPane->m_clrBackground);
    }
    if (pPane->m_bButton)
        DrawStatusBarPaneButton(pDC, rc, pPane);

    CFont* pFont = pPane->GetTextFont();
    HGDIOBJ hOldFont = pFont != nullptr ? pDC->SelectObject(pFont->GetSafeHandle()) : nullptr;
    // Padding is applied after the background and button face, which cover the whole pane, so it
    // moves only the contents.
    rc.DeflateRect(pPane->m_rcPadding.left, pPane->m_rcPadding.top, pPane->m_rcPadding.right,
                   pPane->m_rcPadding.bottom);

    // A disabled pane takes its own gray colour, or else the common one. For an enabled pane its
    // own text colour wins even over the hot or pressed colour; COLORREF(-1) means no own colour
    // is set.
    COLORREF clrText = GetTextColor(pPane);
    if (!bEnabled)
        clrText = pPane->m_clrTextGray != COLORREF(-1) ? pPane->m_clrTextGray : Chosen(m_clrTextGray);
    else if (pPane->m_clrText != COLORREF(-1))
        clrText = pPane->m_clrText;
    pDC->SetTextColor(clrText);
    // Markup does not take the font and colour selected into the device context, so they are
    // handed to its context before the element is measured or drawn.
    if (pBar != nullptr && pBar->m_pMarkupContext != nullptr && pFont != nullptr)
        DAVMarkupSetDefaultFont(pBar->m_pMarkupContext, static_cast<HFONT>(pFont->GetSafeHandle()), clrText);

    CString strText = pPane->GetText();
    CXTPImageManagerIcon* pIcon = pPane->GetImage();
    int cxIcon = pIcon != nullptr ? pDpi->ScaleX(pIcon->GetWidth()) : 0;
    int cyIcon = pIcon != nullptr ? pDpi->ScaleY(pIcon->GetHeight()) : 0;

    // Alignment 1 centres and 2 aligns right by moving the left edge. With 100 units of room and
    // 60 of content, centring moves it by 20 and right alignment by 40. Content that does not fit
    // stays at the left edge, so its beginning remains visible.
    if (pPane->m_nTextAlignment == 1 || pPane->m_nTextAlignment == 2) {
        int cxContent = 0;
        if (pPane->m_pMarkupElement != nullptr)
            cxContent = DAVMarkupMeasureElement(pPane->m_pMarkupElement, INT_MAX, INT_MAX).cx;
        else if (!strText.IsEmpty()) {
            SIZE sz{};
            ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strText, strText.GetLength(), &sz);
            cxContent = sz.cx;
        }
        if (pIcon != nullptr && !strText.IsEmpty())
            cxContent += cxIcon + pDpi->ScaleX(2);
        if (cxContent < rc.Width())
            rc.left += pPane->m_nTextAlignment == 1 ? (rc.Width() - cxContent) / 2 : rc.Width() - cxContent;
    }

    if (pIcon != nullptr) {
        // An icon wider than the remaining room is left out whole instead of spilling into the
        // next pane.
        if (rc.Width() >= cxIcon) {
            CPoint pt(rc.left, rc.top + (rc.Height() - cyIcon) / 2);
            pIcon->DrawImage(pDC, pt, bEnabled ? pIcon->GetIcon() : pIcon->GetDisabledIcon(), CSize(cxIcon, cyIcon));
        }
        rc.left += cxIcon + pDpi->ScaleX(2);
    }

    if (bDrawText) {
        if (pPane->m_pMarkupElement != nullptr) {
            // Measures again with the real room, since the alignment pass measured without limits
            // and the element has to be laid out for the rectangle it is rendered into.
            DAVMarkupMeasureElement(pPane->m_pMarkupElement, rc.Width(), rc.Height());
            DAVMarkupRenderElement(pPane->m_pMarkupElement, pDC->GetSafeHdc(), &rc);
        } else if (!strText.IsEmpty()) {
            int nOldMode = pDC->SetBkMode(TRANSPARENT);
            ::DrawTextW(pDC->GetSafeHdc(), strText, strText.GetLength(), &rc,
                        DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
            pDC->SetBkMode(nOldMode);
        }
    }
    if (hOldFont != nullptr)
        pDC->SelectObject(hOldFont);
}

// Works in two modes. With a null device context it stores a width in each switch and returns the
// total, for example 54 for three switches when 18 scales to 18. With a real one it draws from
// left to right using those stored widths and returns 0, so the result matters only when
// measuring.
int CXTPStatusBarPaintManager::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (pDC == nullptr) {
        int cxTotal = 0;
        for (int i = 0; i < pPane->GetSwitchCount(); i++) {
            CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
            pSwitch->nWidth = pDpi->ScaleX(18);
            cxTotal += pSwitch->nWidth;
        }
        return cxTotal;
    }
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    CXTPImageManager* pImages = pBar != nullptr ? pBar->GetImageManager() : nullptr;
    int x = rc.left;
    for (int i = 0; i < pPane->GetSwitchCount(); i++) {
        CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
        CRect rcSwitch(x, rc.top, x + pSwitch->nWidth, rc.bottom);
        x = rcSwitch.right;
        // A switch is enabled only when both it and its pane are.
        BOOL bEnabled = pPane->IsEnabled() && pSwitch->bEnabled;
        if (m_pPaintManager != nullptr)
            m_pPaintManager->DrawRectangle(pDC, rcSwitch, pSwitch->bHot, pSwitch->bPressed, bEnabled, pSwitch->bChecked,
                                           FALSE, kBarTypeToolBar, kBarPositionBottom);
        DrawSwitchIcon(pDC, rcSwitch, pImages, pSwitch->nID, bEnabled, pSwitch->bChecked);
    }
    return 0;
}

// Centres the scaled icon in the switch: a 16-wide icon in an 18-wide switch starts one unit from
// the left. Disabled takes precedence over checked, so a disabled checked switch shows the
// disabled icon. A switch with no image for its id keeps just its face.
void CXTPStatusBarPaintManager::DrawSwitchIcon(CDC* pDC, const CRect& rcSwitch, CXTPImageManager* pImages, UINT nID,
                                               BOOL bEnabled, BOOL bChecked)
{
    CXTPImageManagerIcon* pIcon = pImages != nullptr ? pImages->GetImage(nID, 0) : nullptr;
    if (pIcon == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CSize szIcon(pDpi->ScaleX(pIcon->GetWidth()), pDpi->ScaleY(pIcon->GetHeight()));
    CPoint pt(rcSwitch.left + (rcSwitch.Width() - szIcon.cx) / 2, rcSwitch.top + (rcSwitch.Height() - szIcon.cy) / 2);
    if (!bEnabled)
        pIcon->DrawImage(pDC, pt, pIcon->GetDisabledIcon(), szIcon);
    else if (bChecked)
        pIcon->DrawImage(pDC, pt, pIcon->GetCheckedIcon(), szIcon);
    else
        pIcon->DrawImage(pDC, pt, pIcon->GetIcon(), szIcon);
}

void CXTPStatusBarPaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane)
{
    if (IsThemed()) {
        DrawThemePart(pDC, bGripperPane ? 2 : 1, rc);
        return;
    }
    // Without a theme, button panes get no sunken frame, as their face marks them out. A null pane
    // is accepted and gets the frame.
    if (pPane != nullptr && pPane->m_bButton)
        return;
    CXTPColorManager* pColors = DAVGetColorManager();
    pDC->Draw3dRect(&rc, pColors->GetColor(COLOR_3DSHADOW), pColors->GetColor(COLOR_3DHIGHLIGHT));
}

void CXTPStatusBarPaintManager::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/)
{
    int cx = DAVGetDpiHelper()->ScaleX(2);
    // The separator lies just left of the rectangle passed in, so the caller must leave a gap
    // there or it will overlap the previous pane.
    CRect rcSep(rc.left - cx, rc.top, rc.left, rc.bottom);
    CXTPColorManager* pColors = DAVGetColorManager();
    pDC->Draw3dRect(&rcSep, pColors->GetColor(COLOR_3DSHADOW), pColors->GetColor(COLOR_3DHIGHLIGHT));
}

void CXTPStatusBarPaintManager::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (IsThemed()) {
        CRect rc(rcClient.right - pDpi->ScaleX(18), rcClient.top, rcClient.right, rcClient.bottom);
        DrawThemePart(pDC, 3, rc);
        return;
    }
    // Three diagonals from the bottom edge to the right edge: two dark lines
    // and a light one beside them.
    HDC hDC = pDC->GetSafeHdc();
    // The old pen is selected back before the new one is deleted, because GDI does not delete an
    // object that is still selected.
    auto diagonal = [&](int nOffset, COLORREF clr) {
        HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
        HGDIOBJ hOld = ::SelectObject(hDC, hPen);
        ::MoveToEx(hDC, rcClient.right - nOffset, rcClient.bottom, nullptr);
        ::LineTo(hDC, rcClient.right, rcClient.bottom - nOffset);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hPen);
    };
    // Only the spacing between groups is scaled. With a step of 4 the offsets from the corner are
    // 3, 4, 5, then 7, 8, 9, then 11, 12, 13, which leaves a one-pixel gap between groups.
    int nStep = pDpi->ScaleX(4);
    for (int i = 0; i < 3; i++) {
        int nBase = i * nStep;
        diagonal(nBase + 3, Chosen(m_clrGripperDark));
        diagonal(nBase + 4, Chosen(m_clrGripperDark));
        diagonal(nBase + 5, Chosen(m_clrGripperLite));
    }
}

// Each colour is looked up under the StatusBar section, with the current system colour passed as
// the default. The values are stored, so painting does not follow a system colour change until
// this runs again.
void CXTPStatusBarPaintManager::RefreshMetrics()
{
    m_clrText.SetStandardValue(DAVIniColor(L"StatusBar", L"TextColor", ::GetSysColor(COLOR_BTNTEXT)));
    m_clrTextGray.SetStandardValue(DAVIniColor(L"StatusBar", L"TextGrayColor", ::GetSysColor(COLOR_GRAYTEXT)));
    m_clrBackground.SetStandardValue(DAVIniColor(L"StatusBar", L"BackgroundColor", ::GetSysColor(COLOR_3DFACE)));
    m_clrGripperLite.SetStandardValue(DAVIniColor(L"StatusBar", L"GripperLite", ::GetSysColor(COLOR_3DHIGHLIGHT)));
    m_clrGripperDark.SetStandardValue(DAVIniColor(L"StatusBar", L"GripperDark", ::GetSysColor(COLOR_3DSHADOW)));
}
