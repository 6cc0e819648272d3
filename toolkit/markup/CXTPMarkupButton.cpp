/*
 * Sizes, places and paints a push button around a single content element. Measuring opens the
 * theme data that rendering draws with, so it has to come first. Measure and arrange count the
 * same border, the padding plus a fixed margin, and must stay in step. Rendering picks one of
 * three looks: edges shaded from the button's own Background, the visual style, or classic edges
 * in system colours.
 */
#include "toolkit/markup/CXTPMarkupButton.h"

#include <algorithm>

#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

// The colour with its lightness (0 to 240) replaced.
COLORREF WithLightness(COLORREF clr, int nLightness)
{
    double h = 0, s = 0, l = 0;
    CXTPDrawHelpers::RGBtoHSL(clr, h, s, l);
    return CXTPDrawHelpers::HSLtoRGB(h, s, nLightness / 240.0);
}

// Adding 0.5 rounds to the nearest step instead of cutting off: a lightness of 0.5 gives 120.
int LightnessOf(COLORREF clr)
{
    double h = 0, s = 0, l = 0;
    CXTPDrawHelpers::RGBtoHSL(clr, h, s, l);
    return static_cast<int>(l * 240 + 0.5);
}

} // namespace

// The base type is passed as a function because statics of different source files have no fixed
// initialisation order, so its pointer could still be null here.
CXTPMarkupType* const CXTPMarkupButton::s_pMarkupType = new CXTPMarkupType(
    L"Button", L"CXTPMarkupButton", &MarkupCreateObject<CXTPMarkupButton>,
    [] { return CXTPMarkupButtonBase::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupButton::GetType() const
{
    return s_pMarkupType;
}

SIZE CXTPMarkupButton::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    OpenButtonTheme();
    const CXTPMarkupThickness* pPadding = GetPadding();
    // The 8 is the 4 units per side that ArrangeOverride takes off again. Unscaled, with 5 of
    // padding left and right, the chrome is 18 wide, so content 50 wide asks for 68.
    const SIZE szChrome = {pPadding->GetLeft() + pPadding->GetRight() + ScaleX(8),
                           pPadding->GetTop() + pPadding->GetBottom() + ScaleY(8)};
    CXTPMarkupUIElement* pContent = GetContent();
    if (pContent == nullptr)
        return szChrome;
    // Clamped so that a button offered less than its chrome passes zero, not a negative size, to
    // the content.
    pContent->Measure(pDC,
                      SIZE{std::max(0L, szAvailable.cx - szChrome.cx), std::max(0L, szAvailable.cy - szChrome.cy)});
    const SIZE sz = pContent->GetDesiredSize();
    return SIZE{sz.cx + szChrome.cx, sz.cy + szChrome.cy};
}

SIZE CXTPMarkupButton::ArrangeOverride(SIZE szFinal)
{
    CXTPMarkupUIElement* pContent = GetContent();
    if (pContent == nullptr)
        return szFinal;
    // The pressed offset is applied before the deflates, so the content moves without changing
    // size.
    CRect rc(0, 0, szFinal.cx, szFinal.cy);
    // Classic buttons push their content in while pressed.
    if (IsPressed() && (!m_pTheme->IsAppThemed() || GetBackground() != nullptr))
        rc.OffsetRect(ScaleX(1), ScaleY(1));
    const CXTPMarkupThickness* pPadding = GetPadding();
    rc.DeflateRect(pPadding->GetLeft(), pPadding->GetTop(), pPadding->GetRight(), pPadding->GetBottom());
    rc.DeflateRect(ScaleX(4), ScaleY(4));
    pContent->Arrange(rc);
    return szFinal;
}

void CXTPMarkupButton::DrawFrame(CXTPMarkupDrawingContext* pDC, const RECT& rc, COLORREF clr) const
{
    const int cx = ScaleX(1), cy = ScaleY(1);
    pDC->FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.top + cy), clr);
    pDC->FillSolidRect(CRect(rc.left, rc.bottom - cy, rc.right, rc.bottom), clr);
    pDC->FillSolidRect(CRect(rc.left, rc.top, rc.left + cx, rc.bottom), clr);
    pDC->FillSolidRect(CRect(rc.right - cx, rc.top, rc.right, rc.bottom), clr);
}

void CXTPMarkupButton::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const SIZE sz = GetRenderSize();
    CRect rc(0, 0, sz.cx, sz.cy);
    COLORREF clrLight = 0, clrShadow = 0, clrDark = 0;
    CXTPMarkupBrush* pBackground = GetBackground();
    if (pBackground != nullptr) {
        pDC->FillRectangle(rc, pBackground);
        // The edges follow the brush's colour: light lies halfway to 240, shadow at two thirds,
        // and dark halves each shadow channel. Lightness 120 gives 180 for light and 80 for
        // shadow.
        const COLORREF clr = pBackground->GetSolidColor();
        const int nLightness = LightnessOf(clr);
        clrLight = WithLightness(clr, (nLightness + 240) / 2);
        clrShadow = WithLightness(clr, ::MulDiv(nLightness, 2, 3));
        clrDark = RGB(GetRValue(clrShadow) >> 1, GetGValue(clrShadow) >> 1, GetBValue(clrShadow) >> 1);
    } else if (m_pTheme->IsAppThemeReady()) {
        HDC hDC = pDC->GetDC();
        if (hDC != nullptr) {
            // The visual style paints face and edges together, hence the return below that skips
            // the classic edges.
            m_pTheme->DrawThemeBackground(hDC, 1, GetThemeState(), &rc, nullptr);
            pDC->ReleaseDC(hDC);
        }
        return;
    } else {
        pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
        clrLight = ::GetSysColor(COLOR_WINDOW);
        clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
        clrDark = ::GetSysColor(COLOR_3DDKSHADOW);
    }
    const int cx = ScaleX(1), cy = ScaleY(1);
    if (IsPressed()) {
        DrawFrame(pDC, rc, ::GetSysColor(COLOR_WINDOWFRAME));
        // Moves one unit inwards so the shadow frame lies inside the outer one instead of over it.
        rc.DeflateRect(cx, cy);
        DrawFrame(pDC, rc, clrShadow);
        return;
    }
    const int w = sz.cx, h = sz.cy;
    // Order matters at the corners: the dark strips come last and cover the ends of the light ones
    // at top right and bottom left. Unscaled at height 24, shadow fills row 22 and dark row 23.
    pDC->FillSolidRect(CRect(0, 0, w, cy), clrLight);
    pDC->FillSolidRect(CRect(0, 0, cx, h), clrLight);
    pDC->FillSolidRect(CRect(cx, h - ScaleY(2), w - cx, h - cy), clrShadow);
    pDC->FillSolidRect(CRect(w - ScaleX(2), cy, w - cx, h - cy), clrShadow);
    pDC->FillSolidRect(CRect(0, h - cy, w - cx, h), clrDark);
    pDC->FillSolidRect(CRect(w - cx, 0, w, h), clrDark);
}

void CXTPMarkupButton::OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC)
{
    const SIZE sz = GetRenderSize();
    CRect rc(0, 0, sz.cx, sz.cy);
    rc.DeflateRect(ScaleX(3), ScaleY(3));
    DrawFocusRect(pDC, rc);
}
