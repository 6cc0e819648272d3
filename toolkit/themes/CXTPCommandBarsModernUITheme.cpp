/*
 * Manages the frame painter, ribbon painter and markup context of this theme family and draws its
 * expand arrow. The ribbon hooks are kept in variables shared by all these themes, so this code
 * needs no concrete ribbon class. A theme picks its painter by kind through InstallRibbonPainter,
 * and SetRibbonPainterImage then acts on that painter. Registration must come first, because a
 * kind without a maker yields no painter.
 */
#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPFramePainter.h"
#include "toolkit/foundation/CXTPBrushDC.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

IMPLEMENT_DYNAMIC(CXTPCommandBarsModernUITheme, CXTPCommandBarsOfficeXPTheme)

namespace {

CXTPCommandBarsModernUITheme::PFNCREATERIBBONPAINTER g_arrRibbonMakers[CXTPCommandBarsModernUITheme::xtpRibbonKinds] =
    {};
CXTPCommandBarsModernUITheme::PFNSETRIBBONIMAGE g_pfnSetRibbonImage = nullptr;

} // namespace

// A kind out of range is ignored without notice, and registering a kind again replaces its maker
// for painters installed later.
void CXTPCommandBarsModernUITheme::RegisterRibbonPainter(int nKind, PFNCREATERIBBONPAINTER pfnCreate)
{
    if (nKind >= 0 && nKind < xtpRibbonKinds)
        g_arrRibbonMakers[nKind] = pfnCreate;
}

void CXTPCommandBarsModernUITheme::RegisterRibbonImageSetter(PFNSETRIBBONIMAGE pfnSet)
{
    g_pfnSetRibbonImage = pfnSet;
}

CXTPCommandBarsModernUITheme::CXTPCommandBarsModernUITheme()
    : m_pResourceImages(DAVGetResourceImages()), m_pMarkupContext(DAVMarkupCreateContext(nullptr, TRUE))
{}

CXTPCommandBarsModernUITheme::~CXTPCommandBarsModernUITheme()
{
    // The frame painter is this family's own, whatever the registered kind;
    // its parts live in the markup context, so it goes first.
    InstallFramePainter(nullptr);
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

void CXTPCommandBarsModernUITheme::RefreshMetrics()
{
    // The base runs first so that the values set below stand, whatever it chose.
    CXTPCommandBarsOfficeXPTheme::RefreshMetrics();
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetFlags(0);
    m_arrIconOptions[kFadedIcons] = FALSE;
    m_arrIconOptions[kKeepDisabledIcons] = TRUE;
    m_arrIconOptions[kIconShadow] = FALSE;
    m_arrIconOptions[kGenerateDisabledIcons] = FALSE;
    m_rcMessageBarMargin.SetRectEmpty();
}

CXTPFramePainter* CXTPCommandBarsModernUITheme::GetFramePainter()
{
    return static_cast<CXTPFramePainter*>(m_pFramePaintManager);
}

CXTPRibbonPaintManager* CXTPCommandBarsModernUITheme::GetRibbonPainter()
{
    return static_cast<CXTPRibbonPaintManager*>(m_pRibbonPaintManager);
}

CXTPMarkupContext* CXTPCommandBarsModernUITheme::GetMarkupContext()
{
    return m_pMarkupContext;
}

int CXTPCommandBarsModernUITheme::GetThemeId() const
{
    return 1;
}

void CXTPCommandBarsModernUITheme::InstallFramePainter(CXTPFramePainter* pFrame)
{
    // The theme owns pFrame from here on. The old painter is deleted first, so pFrame must not be
    // the one already installed; null just removes it, as the destructor does.
    delete static_cast<CXTPFramePainter*>(m_pFramePaintManager);
    m_pFramePaintManager = pFrame;
}

void CXTPCommandBarsModernUITheme::InstallRibbonPainter(int nKind)
{
    // The old painter goes even when nKind is out of range or has no maker, so such a call removes
    // the ribbon painter without replacing it.
    DeletePainter(xtpPainterRibbon, m_pRibbonPaintManager);
    if (nKind >= 0 && nKind < xtpRibbonKinds && g_arrRibbonMakers[nKind] != nullptr)
        m_pRibbonPaintManager = g_arrRibbonMakers[nKind](this);
}

BOOL CXTPCommandBarsModernUITheme::SetRibbonPainterImage(int nImage)
{
    // The tests run in this order so that the setter is called only when both it and a painter
    // exist. The setter itself returns FALSE for a painter outside the Office 2013 class.
    return m_pRibbonPaintManager != nullptr && g_pfnSetRibbonImage != nullptr &&
           g_pfnSetRibbonImage(m_pRibbonPaintManager, nImage);
}

void CXTPCommandBarsModernUITheme::DrawExpandTriangle(CDC* pDC, CPoint p1, CPoint p2, CPoint p3, COLORREF clr)
{
    if (pDC == nullptr)
        return;
    // Pen and brush share one colour, so the outline and the fill of the polygon form a solid
    // arrow.
    CXTPPenDC pen(pDC->GetSafeHdc(), clr);
    CXTPBrushDC brush(pDC->GetSafeHdc(), clr);
    // Draws the short bar above the arrow. LineTo leaves out its end point: with p1 (8, 29), p2
    // (12, 29) and p3 (10, 31), the line runs at y 26 from x 8 up to, but not including, 13, as
    // wide as the triangle.
    pDC->MoveTo(p3.x - 2, p1.y - 3);
    pDC->LineTo(p2.x + 1, p1.y - 3);
    const POINT pts[3] = {p1, p2, p3};
    pDC->Polygon(pts, 3);
}

void CXTPCommandBarsModernUITheme::GetExpandTrianglePoints(CXTPControl* pControl, BOOL bHorizontalBar, CPoint& p1,
                                                           CPoint& p2, CPoint& p3)
{
    // The arrow takes the half of the button the hidden-controls chevrons
    // leave free: the lower half of a tall button, the right half of a wide one.
    const CRect rc = pControl != nullptr ? pControl->GetRect() : CRect(0, 0, 0, 0);
    // For a horizontal bar and a button of (0, 0, 20, 40), the centre is (10, 20) and c is (10,
    // 30). A vertical bar with (0, 0, 40, 20) gives (30, 10).
    const CPoint c = bHorizontalBar ? CPoint(rc.CenterPoint().x, (rc.CenterPoint().y + rc.bottom) / 2)
                                    : CPoint((rc.CenterPoint().x + rc.right) / 2, rc.CenterPoint().y);
    // p1 and p2 are the ends of the top edge and p3 is the tip below. With c at (10, 30) and no
    // scaling they are (8, 29), (12, 29) and (10, 31). A null control gives points around the
    // origin.
    p1 = CPoint(c.x - ScaleX(2), c.y - ScaleY(1));
    p2 = CPoint(c.x + ScaleX(2), c.y - ScaleY(1));
    p3 = CPoint(c.x, c.y + ScaleY(1));
}
