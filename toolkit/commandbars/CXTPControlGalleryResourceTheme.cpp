/*
 * Paints a gallery in three independent passes: the background with its border and separator, the
 * column of three scroll buttons, and the label bands between item groups. RefreshMetrics fills
 * the button heights and the three gallery colours that the paint methods later read, so it has to
 * run again after SetResourceImages, which only stores the pointer. Until style images have been
 * loaded once, those colours hold the "no colour" value and the fills and border that depend on
 * them are skipped.
 */
#include "toolkit/commandbars/CXTPControlGalleryResourceTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

constexpr COLORREF kLineColor = 0xC5C5C5;
// Same value as the defaults of the three colour members, so a colour that was never loaded is
// recognised and not painted.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kTransparent = 0xFF00FF;
constexpr int kStateCount = 5;

void FillIfSet(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNoColor)
        pDC->FillSolidRect(&rc, clr);
}

} // namespace

CXTPControlGalleryResourceTheme::CXTPControlGalleryResourceTheme(CXTPPaintManager* pPaintManager)
    : CXTPControlGalleryPaintManager(pPaintManager), m_pResourceImages(DAVGetResourceImages())
{
    // During construction this call reaches this class's own RefreshMetrics, not an override
    // further down, so a derived theme has to refresh its own values.
    RefreshMetrics();
}

BOOL CXTPControlGalleryResourceTheme::IsLoaded() const
{
    return m_pResourceImages != nullptr && m_pResourceImages->IsValid();
}

// The base runs first so that its metrics stand when no style images are loaded. In that case the
// early return also keeps colours read by an earlier refresh.
void CXTPControlGalleryResourceTheme::RefreshMetrics()
{
    CXTPControlGalleryPaintManager::RefreshMetrics();
    if (!IsLoaded())
        return;
    m_cyPopupUp = ScaleY(21);
    m_cyPopupDown = ScaleY(19);
    m_clrControlGallerySelected = m_pResourceImages->GetImageColor(L"Toolbar", L"ControlGallerySelected");
    m_clrControlGalleryNormal = m_pResourceImages->GetImageColor(L"Toolbar", L"ControlGalleryNormal");
    m_clrControlGalleryBorder = m_pResourceImages->GetImageColor(L"Toolbar", L"ControlGalleryBorder");
}

void CXTPControlGalleryResourceTheme::FillGallery(CDC* pDC, CXTPControlGallery* pGallery, CRect rc)
{
    if (pDC == nullptr || pGallery == nullptr)
        return;
    // A transparent gallery skips only the background; its border and separator are still drawn
    // below.
    if (!pGallery->IsTransparent()) {
        CXTPCommandBar* pBar = pGallery->GetParent();
        if (pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup &&
            pBar->GetPosition() == CXTPCommandBar::xtpBarPopup)
            pDC->FillSolidRect(&rc, GetTableColor(41));
        else if (pGallery->GetSelected() && pGallery->GetEnabled())
            FillIfSet(pDC, rc, m_clrControlGallerySelected);
        else
            FillIfSet(pDC, rc, m_clrControlGalleryNormal);
    }
    if (pGallery->IsShowBorders() && m_clrControlGalleryBorder != kNoColor)
        pDC->Draw3dRect(&rc, m_clrControlGalleryBorder, m_clrControlGalleryBorder);
    // The line is one scaled unit thick and starts two units above the bottom edge, so one unit of
    // background stays visible beneath it. Unscaled, a bottom of 100 puts it on row 98.
    if (pGallery->IsSeparatorBelow())
        pDC->FillSolidRect(rc.left, rc.bottom - ScaleY(2), rc.Width(), ScaleY(1), kLineColor);
}

void CXTPControlGalleryResourceTheme::DrawScrollButtons(CDC* pDC, CXTPControlGallery* pGallery)
{
    if (pDC == nullptr || pGallery == nullptr || !IsLoaded())
        return;
    CXTPResourceImage* pUp = m_pResourceImages->LoadImage(L"CONTROLGALLERYUP");
    if (pUp == nullptr)
        return;
    CXTPResourceImage* pDown = m_pResourceImages->LoadImage(L"CONTROLGALLERYDOWN");
    CXTPResourceImage* pPopup = m_pResourceImages->LoadImage(L"CONTROLGALLERYPOPUP");

    const CRect rcControl = pGallery->GetRect();
    // The column is a fixed scaled 15 units at the right edge. Up and down take their heights from
    // the metrics and the popup button gets the rest: with heights 21 and 19, a control from 100
    // to 160 splits into 100-121, 121-140 and 140-160.
    const int xLeft = rcControl.right - ScaleX(15);
    const int yDown = rcControl.top + m_cyPopupUp;
    const int yMore = yDown + m_cyPopupDown;
    const BOOL bEnabled = pGallery->GetEnabled();
    const BOOL bTracking = pGallery->m_spi.pSBTrack != nullptr;
    int nHot = pGallery->m_spi.ht;
    // A gallery reached by keyboard with nothing highlighted offers its popup.
    if (nHot == CXTPScrollBase::xtpHitNone && bEnabled &&
        (pGallery->GetSelected() == 2 || pGallery->GetSelected() == 3) && pGallery->GetSelectedItem() == -1)
        nHot = CXTPScrollBase::xtpHitEndZone;

    struct BUTTON
    {
        CXTPResourceImage* pImage;
        CRect rc;
        int nCode;
        BOOL bEnabled;
    };
    // Only the arrows depend on the scroll position; the popup button is greyed only together with
    // the whole gallery.
    const BUTTON buttons[] = {
        {pUp, CRect(xLeft, rcControl.top, rcControl.right, yDown), CXTPScrollBase::xtpHitUpArrow,
         pGallery->CanScrollUp()},
        {pDown, CRect(xLeft, yDown, rcControl.right, yMore), CXTPScrollBase::xtpHitDownArrow,
         pGallery->CanScrollDown()},
        {pPopup, CRect(xLeft, yMore, rcControl.right, rcControl.bottom), CXTPScrollBase::xtpHitEndZone, TRUE},
    };
    for (const BUTTON& button : buttons) {
        if (button.pImage == nullptr)
            continue;
        // Picks one of the five stacked images: 0 when nothing is hot, 1 when another button is
        // hot, 2 when this one is hot, 3 when it is hot during scroll tracking, 4 when disabled.
        // Disabled is tested first, so an arrow at its scroll limit stays grey even under the
        // mouse.
        int nState = 0;
        if (!bEnabled || !button.bEnabled)
            nState = 4;
        else if (nHot == button.nCode)
            nState = bTracking ? 3 : 2;
        else if (nHot != CXTPScrollBase::xtpHitNone)
            nState = 1;
        button.pImage->DrawImageTransparent(pDC, button.rc, button.pImage->GetSource(nState, kStateCount),
                                            CRect(3, 3, 3, 3), kTransparent);
    }
}

void CXTPControlGalleryResourceTheme::DrawGalleryLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc)
{
    if (pDC == nullptr || pLabel == nullptr)
        return;
    pDC->FillSolidRect(&rc, GetTableColor(56));
    pDC->FillSolidRect(rc.left, rc.bottom - ScaleY(1), rc.Width(), ScaleY(1), kLineColor);
    CXTPFontDC font(pDC, GetBoldFont());
    // Text colour and background mode are put back at the end because the caller goes on using the
    // same device context.
    const COLORREF clrOld = pDC->SetTextColor(GetTableColor(44));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rc.left + ScaleX(10), rc.top, rc.right - ScaleX(10), rc.bottom);
    pDC->DrawText(pLabel->GetCaption(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}
