/*
 * Paints a flat gallery background and a framed scroll column with colours held in members.
 * RefreshMetrics fills those members from the style INI and has to run again after a style change,
 * because drawing does not read the INI; only the separator colour comes from the owner's table.
 * DrawScrollButtons cuts the scroll rectangle into three overlapping buttons, and DrawScrollButton
 * works out the state of each from the gallery. Labels and items keep the drawing of the base
 * class.
 */
#include "toolkit/commandbars/CXTPControlGalleryOffice2013Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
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

constexpr const wchar_t* kSection = L"CommandBars.Gallery";

// These values are only compared inside DrawScrollButton and are not passed on to other drawing
// code.
enum { kStateNormal = 0, kStateHot = 2, kStatePressed = 3, kStateDisabled = 4 };

void FillTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    CXTPDrawHelpers::DrawTriangle(pDC, pt0, pt1, pt2, clr, clr);
}

} // namespace

CXTPControlGalleryOffice2013Theme::CXTPControlGalleryOffice2013Theme(CXTPPaintManager* pPaintManager)
    : CXTPControlGalleryPaintManager(pPaintManager)
{
    // The base constructor sets only the sizes, so without this call the colours would stay 0,
    // which is black.
    RefreshMetrics();
}

void CXTPControlGalleryOffice2013Theme::RefreshMetrics()
{
    CXTPControlGalleryPaintManager::RefreshMetrics();
    struct COLORKEY
    {
        COLORREF* pColor;
        const wchar_t* pszKey;
        COLORREF clrDefault;
    };
    // Each row ties a member to its INI key and its default. A COLORREF is laid out as 0x00BBGGRR,
    // so the default 0xF2E1D5 means red D5, green E1 and blue F2, a light blue.
    const COLORKEY keys[] = {
        {&m_clrBack, L"Back", 0xFFFFFF},
        {&m_clrBorder2013, L"Border", 0xB2AFAB},
        {&m_clrScrollTriangle, L"ScrollTriangle", 0x777777},
        {&m_clrScrollTriangleHighlight, L"ScrollTriangleHighlight", 0x444444},
        {&m_clrScrollTrianglePushed, L"ScrollTrianglePushed", 0x000000},
        {&m_clrScrollTriangleDisabled, L"ScrollTriangleDisabled", 0xC6C6C6},
        {&m_clrScrollBorder, L"ScrollBorder", 0xABABAB},
        {&m_clrScrollBorderHighlight, L"ScrollBorderHighlight", 0xE3BDA3},
        {&m_clrScrollBorderDisabled, L"ScrollBorderDisabled", 0xE1E1E1},
        {&m_clrScrollBackHighlight, L"ScrollBackHighlight", 0xF2E1D5},
        {&m_clrScrollBackPushed, L"ScrollBackPushed", 0xE3BDA3},
    };
    for (const COLORKEY& key : keys)
        *key.pColor = DAVIniColor(kSection, key.pszKey, key.clrDefault);
}

void CXTPControlGalleryOffice2013Theme::FillGallery(CDC* pDC, CXTPControlGallery* pGallery, CRect rc)
{
    if (pDC == nullptr || pGallery == nullptr)
        return;
    if (!pGallery->IsTransparent())
        pDC->FillSolidRect(&rc, m_clrBack);
    if (pGallery->IsShowBorders())
        pDC->Draw3dRect(&rc, m_clrBorder2013, m_clrBorder2013);
    // The line lies one scaled pixel above the bottom edge: at 96 DPI with rc.bottom at 100 it
    // fills row 98 and leaves row 99 to the border.
    if (pGallery->IsSeparatorBelow())
        pDC->FillSolidRect(rc.left, rc.bottom - ScaleY(2), rc.Width(), ScaleY(1), GetTableColor(39));
}

void CXTPControlGalleryOffice2013Theme::DrawScrollButtons(CDC* pDC, CXTPControlGallery* pGallery)
{
    if (pDC == nullptr || pGallery == nullptr)
        return;
    const CRect rcBar = pGallery->GetScrollRect();
    if (rcBar.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rcBar, m_clrBack);

    // Adjoining buttons share one row, so that two frames look like a single line. With the
    // column's top at 0 and both heights 19, the up button covers rows -1 to 18, the down button
    // 18 to 38, and the last one starts at 38.
    const int yDown = rcBar.top + m_cyPopupUp;
    const int yMore = yDown + m_cyPopupDown;
    // The clip changes below stay inside this call.
    const int nSaved = pDC->SaveDC();
    DrawScrollButton(pDC, CRect(rcBar.left, rcBar.top - 1, rcBar.right + 1, yDown), CXTPScrollBase::xtpHitUpArrow,
                     pGallery);
    DrawScrollButton(pDC, CRect(rcBar.left, yDown - 1, rcBar.right + 1, yMore + 1), CXTPScrollBase::xtpHitDownArrow,
                     pGallery);
    DrawScrollButton(pDC, CRect(rcBar.left, yMore, rcBar.right + 1, rcBar.bottom + 1), CXTPScrollBase::xtpHitEndZone,
                     pGallery);
    pDC->RestoreDC(nSaved);
}

void CXTPControlGalleryOffice2013Theme::DrawScrollButton(CDC* pDC, CRect rc, int nCode, CXTPControlGallery* pGallery)
{
    // The third button has no scroll condition and follows the gallery's enabled state alone.
    BOOL bEnabled = pGallery->GetEnabled();
    if (nCode == CXTPScrollBase::xtpHitUpArrow)
        bEnabled = bEnabled && pGallery->CanScrollUp();
    else if (nCode == CXTPScrollBase::xtpHitDownArrow)
        bEnabled = bEnabled && pGallery->CanScrollDown();

    // Disabled wins over the other states. Only the button whose code equals the gallery's current
    // hit code can be lit, and it counts as pressed while a tracking pointer is set, otherwise as
    // hot.
    int nState = kStateNormal;
    if (!bEnabled)
        nState = kStateDisabled;
    else if (pGallery->m_spi.ht == nCode)
        nState = pGallery->m_spi.pSBTrack != nullptr ? kStatePressed : kStateHot;

    if (nState == kStateHot)
        pDC->FillSolidRect(&rc, m_clrScrollBackHighlight);
    else if (nState == kStatePressed)
        pDC->FillSolidRect(&rc, m_clrScrollBackPushed);
    const COLORREF clrFrame =
        nState == kStateHot || nState == kStatePressed ? m_clrScrollBorderHighlight : m_clrScrollBorder;
    pDC->Draw3dRect(&rc, clrFrame, clrFrame);
    // Drawn after the frame: a one-pixel strip just inside the left edge, stopping short of the
    // top and bottom.
    if (nState == kStateDisabled)
        pDC->FillSolidRect(rc.left + 1, rc.top + ScaleY(1), 1, rc.Height() - 2 * ScaleY(1), m_clrScrollBorderDisabled);

    const COLORREF clrGlyph = nState == kStateDisabled  ? m_clrScrollTriangleDisabled
                              : nState == kStatePressed ? m_clrScrollTrianglePushed
                              : nState == kStateHot     ? m_clrScrollTriangleHighlight
                                                        : m_clrScrollTriangle;
    // Glyphs are built around the centre. At 96 DPI with the centre at (8, 9), the up triangle has
    // its tip at (8, 8) and its base from (6, 10) to (10, 10).
    const CPoint pt = rc.CenterPoint();
    const int dx = ScaleX(2);
    const int dy = ScaleY(1);
    if (nCode == CXTPScrollBase::xtpHitUpArrow) {
        FillTriangle(pDC, CPoint(pt.x, pt.y - dy), CPoint(pt.x - dx, pt.y + dy), CPoint(pt.x + dx, pt.y + dy),
                     clrGlyph);
    } else if (nCode == CXTPScrollBase::xtpHitDownArrow) {
        FillTriangle(pDC, CPoint(pt.x, pt.y + dy), CPoint(pt.x - dx, pt.y - dy), CPoint(pt.x + dx, pt.y - dy),
                     clrGlyph);
    } else {
        // A bar seven units wide, from three left of the centre to three right of it, sits above a
        // small down triangle whose middle is two units below the centre.
        pDC->FillSolidRect(pt.x - ScaleX(3), pt.y - ScaleY(2), ScaleX(7), ScaleY(1), clrGlyph);
        const int y = pt.y + ScaleY(2);
        FillTriangle(pDC, CPoint(pt.x, y + dy), CPoint(pt.x - dx, y - dy), CPoint(pt.x + dx, y - dy), clrGlyph);
    }

    // Neighbours drawn later keep off a lit button's frame.
    if (nState == kStateHot || nState == kStatePressed)
        pDC->ExcludeClipRect(&rc);
}
