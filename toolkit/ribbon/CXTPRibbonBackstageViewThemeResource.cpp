/*
 * Draws the backstage from the images of the current style. FillBackground paints white, then the
 * top border and the column image; DrawControl then puts each row's state image, glyph, icon and
 * caption on top, in that order. Images are looked up by name on each draw, and each use tests for
 * null, so a style without one of them still gives a usable view. Commands and tabs take separate
 * branches with their own image, font and icon scaling, and meet again for the caption.
 */
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeResource.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/ribbon/CXTPRibbonBackstageView.h"

namespace {

// Borders of the nine-part stretch: 2 pixels on each side of a state image keep their size while
// the middle grows to fill the row.
const CRect kSizingMargins(2, 2, 2, 2);
// The colour-manager entry of disabled text.
constexpr int kDisabledTextColor = 35;

// Returns null when no style images are loaded or the lookup gives none, so a caller has to test
// the result before drawing.
CXTPResourceImage* LoadStyleImage(LPCTSTR lpszName)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    return pImages->IsValid() ? pImages->LoadImage(lpszName) : nullptr;
}

COLORREF GetMenuTextColor()
{
    return DAVGetResourceImages()->GetImageColor(L"Ribbon", L"BackstageMenuTextColor", 0);
}

// A disabled icon needs the other overload, since the disabled picture has to be passed
// explicitly.
void DrawIcon(CDC* pDC, CXTPImageManagerIcon* pIcon, CPoint pt, CSize sz, BOOL bEnabled)
{
    if (bEnabled)
        pIcon->Draw(pDC, pt, sz);
    else
        pIcon->DrawImage(pDC, pt, pIcon->GetDisabledIcon(), sz);
}

} // namespace

void CXTPRibbonBackstageViewThemeResource::FillBackground(CDC* pDC, CXTPRibbonBackstageView* pView)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rc;
    pView->GetClientRect(&rc);
    pDC->FillSolidRect(rc, RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetMenuTextColor());
    if (CXTPResourceImage* pImage = LoadStyleImage(L"BackstageTopBorder"))
        pImage->DrawImage(pDC, CRect(0, 0, rc.Width(), pDpi->ScaleY(2)), pImage->GetSource(0, 1));
    // Starts below the strip of the top border, so the two images do not overlap, and ends at the
    // menu width, which leaves the page area white.
    if (CXTPResourceImage* pImage = LoadStyleImage(L"BackstageMenuBackground"))
        pImage->DrawImage(pDC, CRect(0, pDpi->ScaleY(2), pView->GetMenuWidth(), rc.bottom), pImage->GetSource(0, 1));
}

void CXTPRibbonBackstageViewThemeResource::DrawControl(CDC* pDC, CXTPRibbonBackstageView* pView,
                                                       CXTPControl* pControl)
{
    if (!pControl->IsVisible() || CXTPRibbonBackstageView::IsSeparator(pControl))
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bEnabled = pControl->GetEnabled() != 0;
    const BOOL bActive = pView->IsActiveTab(pControl);
    const BOOL bHot = pView->IsHotControl(pControl);
    const BOOL bFocused = pView->IsFocusedControl(pControl);
    const BOOL bCommand = CXTPRibbonBackstageView::IsCommand(pControl);

    COLORREF clrText = GetMenuTextColor();
    if (clrText == 0)
        clrText = pDC->GetTextColor();
    // White is for the active tab, whose row is filled with the active state image below. The
    // disabled test comes after it and overrides it, so a disabled active tab is not white.
    if (!bCommand && bEnabled && bActive)
        clrText = RGB(255, 255, 255);
    if (!bEnabled)
        clrText = DAVGetColorManager()->GetColor(kDisabledTextColor);

    const CRect rc = pControl->GetRect();
    CRect rcText;
    CFont* pFont = nullptr;
    if (bCommand) {
        // An idle command gets no state image and shows the column behind it. The image holds
        // three states, of which the first serves enabled and the last disabled rows.
        if (bHot || bFocused) {
            if (CXTPResourceImage* pImage = LoadStyleImage(L"BackstageMenuCommand"))
                pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(bEnabled ? 0 : 2, 3), kSizingMargins);
        }
        pFont = pView->GetCommandFont();
        rcText.SetRect(rc.left + GetTextIndent(), rc.top + 2, rc.right - pDpi->ScaleX(2), rc.bottom - pDpi->ScaleY(2));
        if (CXTPImageManagerIcon* pIcon = pControl->GetImage(16)) {
            // Icons keep their own size up to 120 DPI.
            const CSize sz(pDpi->ScaleX(pIcon->GetWidth(), 120), pDpi->ScaleY(pIcon->GetHeight(), 120));
            // Centres the icon in the row: a 16-pixel icon in a row 24 high with its top at 10 is
            // drawn at y = 14.
            DrawIcon(pDC, pIcon, CPoint(rcText.left, rc.top + (rc.Height() - sz.cy) / 2), sz, bEnabled);
            // Moves the caption past the icon; a command without an icon keeps its caption at the
            // plain indent.
            rcText.left += sz.cx + GetImageGap();
        }
    } else {
        if (bHot || bActive || bFocused) {
            // Picks one of four states: 3 for a disabled tab whatever else holds, 1 for the active
            // tab, 0 for one that is just hot or focused.
            if (CXTPResourceImage* pImage = LoadStyleImage(L"BackstageMenuPage"))
                pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(bEnabled ? (bActive ? 1 : 0) : 3, 4),
                                          kSizingMargins);
        }
        // The glyph comes after the row image because it lies on top of it, flush with the right
        // edge and centred vertically. It marks the active tab even when that tab is disabled.
        if (bActive) {
            if (CXTPResourceImage* pGlyph = LoadStyleImage(L"BackstageMenuPageGlyph")) {
                const CRect rcSrc = pGlyph->GetSource(0, 1);
                const CSize sz(pDpi->ScaleX(rcSrc.Width()), pDpi->ScaleY(rcSrc.Height()));
                const CRect rcGlyph(CPoint(rc.right - sz.cx, rc.top + (rc.Height() - sz.cy) / 2), sz);
                pGlyph->DrawImage(pDC, rcGlyph, rcSrc);
            }
        }
        pFont = pView->GetTabFont();
        rcText.SetRect(rc.left + GetTextIndent() + GetMenuMargin(), rc.top + pDpi->ScaleY(2),
                       rc.right - pDpi->ScaleX(2), rc.bottom - pDpi->ScaleY(2));
        if (CXTPImageManagerIcon* pIcon = pControl->GetImage(16)) {
            CXTPCommandBars* pCommandBars = pView->GetCommandBars();
            // Without a command bars object there is no option to ask, so icons are scaled.
            const BOOL bAutoScale =
                pCommandBars == nullptr || pCommandBars->GetCommandBarsOptions()->IsAutoScaleToolbarIcons();
            const CSize sz = bAutoScale ? CSize(pDpi->ScaleX(16), pDpi->ScaleY(16))
                                        : CSize(pIcon->GetWidth(), pIcon->GetHeight());
            DrawIcon(pDC, pIcon, CPoint(rcText.left, rc.top + (rc.Height() - sz.cy) / 2), sz, bEnabled);
            // The advance is the scaled standard width and not sz.cx, so captions of tabs with
            // icons start at the same x whether or not the icons themselves are scaled.
            rcText.left += pDpi->ScaleX(16) + GetImageGap();
        }
    }
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    pDC->DrawText(pControl->GetCaption(), rcText, kTextFormat);
    pDC->SelectObject(pOldFont);
}
