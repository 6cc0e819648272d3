/*
 * Draws flat faces, glyphs and group frames from a palette that LoadStyleColors reads by key, with
 * a built-in value for each key. RefreshMetrics must have filled that palette before anything is
 * drawn. The draw methods then choose among normal, hot, pushed and disabled colours from the
 * button's current state: GetHotFaceColors serves the face, GetStateColors the glyphs and
 * GetCaptionColor the text and arrow. Where the visual style draws a glyph or group frame, the
 * call goes straight to CXTPButtonTheme.
 */
#include "toolkit/propertygrid/CXTPButtonThemeOffice2013.h"

#include <iterator>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/propertygrid/CXTPButton.h"

CXTPButtonThemeOffice2013::CXTPButtonThemeOffice2013()
{
    m_nThemeId = xtpControlThemeOffice2013;
    m_bFlatGlyphs = TRUE;
    // A plain pixel count, replacing the DPI-scaled inset that the base constructor sets.
    m_nFocusInset = 1;
}

// Walks a table of key, target member and two built-in colours. nDefaults indexes clrDefault
// directly, so it must be 0 or 1, and the two columns must stay in the order of the enum in the
// header.
void CXTPButtonThemeOffice2013::LoadStyleColors(int nDefaults)
{
    using Slot = CXTPPaintManagerColor CXTPButtonThemeOffice2013::*;
    struct StyleColor
    {
        LPCWSTR lpszKey;
        Slot slot;
        COLORREF clrDefault[2]; // Office 2013, Visual Studio 2015
    };
    // The slots are pointers to members, not addresses within one object, so this single static
    // table serves every instance. A new colour needs one row here. Some keys fill inherited
    // members under another name: BorderHilite goes to m_crLightEdge.
    static const StyleColor kColors[] = {
        {L"Back", &CXTPButtonThemeOffice2013::m_crBack, {RGB(253, 253, 253), RGB(238, 238, 242)}},
        {L"BackHilite", &CXTPButtonThemeOffice2013::m_crBackHilite, {RGB(213, 225, 242), RGB(201, 222, 245)}},
        {L"BackPushed", &CXTPButtonThemeOffice2013::m_crBackPushed, {RGB(163, 189, 227), RGB(0, 122, 204)}},
        {L"BackDisabled", &CXTPButtonThemeOffice2013::m_crBackDisabled, {RGB(253, 253, 253), RGB(238, 238, 242)}},
        {L"Border", &CXTPButtonThemeOffice2013::m_crBorder, {RGB(171, 171, 171), RGB(204, 206, 219)}},
        {L"BorderHilite", &CXTPButtonThemeOffice2013::m_crLightEdge, {RGB(163, 189, 227), RGB(0, 122, 204)}},
        {L"BorderPushed", &CXTPButtonThemeOffice2013::m_crBorderPushed, {RGB(43, 87, 154), RGB(0, 122, 204)}},
        {L"BorderDefault", &CXTPButtonThemeOffice2013::m_crBorderDefault, {RGB(43, 87, 154), RGB(0, 122, 204)}},
        {L"BorderDisabled", &CXTPButtonThemeOffice2013::m_crBorderDisabled, {RGB(225, 225, 225), RGB(204, 206, 219)}},
        {L"Text", &CXTPButtonThemeOffice2013::m_crText, {RGB(68, 68, 68), RGB(30, 30, 30)}},
        {L"TextCheck", &CXTPButtonThemeOffice2013::m_crTextCheck, {RGB(68, 68, 68), RGB(30, 30, 30)}},
        {L"TextHilite", &CXTPButtonThemeOffice2013::m_crTextHilite, {RGB(68, 68, 68), RGB(30, 30, 30)}},
        {L"TextPushed", &CXTPButtonThemeOffice2013::m_crTextPushed, {RGB(68, 68, 68), RGB(255, 255, 255)}},
        {L"TextDisabled", &CXTPButtonThemeOffice2013::m_crTextDisabled, {RGB(152, 152, 152), RGB(162, 164, 165)}},
        {L"Mark", &CXTPButtonThemeOffice2013::m_crMark, {RGB(139, 139, 139), RGB(113, 113, 113)}},
        {L"MarkHilite", &CXTPButtonThemeOffice2013::m_crMarkHilite, {RGB(67, 75, 80), RGB(30, 30, 30)}},
        {L"MarkPushed", &CXTPButtonThemeOffice2013::m_crMarkPushed, {RGB(15, 20, 24), RGB(255, 255, 255)}},
        {L"MarkDisabled", &CXTPButtonThemeOffice2013::m_crMarkDisabled, {RGB(198, 198, 198), RGB(204, 206, 219)}},
    };
    for (const StyleColor& color : kColors)
        (this->*color.slot)
            .SetStandardValue(DAVIniColor(L"Controls.Button", color.lpszKey, color.clrDefault[nDefaults]));
}

// The inherited refresh is not called, so no colour here is derived from the button or the system
// palette. That is why the button parameter goes unused.
void CXTPButtonThemeOffice2013::RefreshMetrics(CXTPButton* /*pButton*/)
{
    m_pVisualStyle->OpenThemeData(nullptr, L"BUTTON");
    LoadStyleColors(xtpDefaultsOffice2013);
}

// Applies when just one of hot and pressed holds. Pressed alone, as when the mouse is dragged off
// a held button, counts only with m_bHotGlyphs on. On FALSE both outputs stay untouched, and
// DrawFace relies on this to keep the colours it has already chosen.
BOOL CXTPButtonThemeOffice2013::GetHotFaceColors(CXTPButton* pButton, COLORREF& clrBack, COLORREF& clrBorder)
{
    const BOOL bHot = pButton->IsHot();
    const BOOL bPressed = IsPressed(pButton);
    if (!(bHot && !bPressed) && !(bPressed && !bHot && m_bHotGlyphs))
        return FALSE;
    // A default button blends the pushed and hot colours, so it still stands out from its
    // neighbours under the mouse.
    if (IsDefault(pButton)) {
        clrBack = CXTPColorManager::MixColors(m_crBackPushed, m_crBackHilite, 50);
        clrBorder = CXTPColorManager::MixColors(m_crBorderPushed, m_crLightEdge, 50);
    } else {
        clrBack = m_crBackHilite;
        clrBorder = m_crLightEdge;
    }
    return TRUE;
}

void CXTPButtonThemeOffice2013::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    // These are the colours of a button at rest; the branches below overwrite them only where a
    // state calls for it.
    COLORREF clrBack = m_crBack;
    COLORREF clrBorder = IsDefault(pButton) ? m_crLightEdge : m_crBorder;
    if (!IsEnabled(pButton)) {
        clrBack = m_crBackDisabled;
        clrBorder = m_crBorderDisabled;
    } else if (pButton->IsHot() && IsPressed(pButton)) {
        clrBack = m_crBackPushed;
        clrBorder = m_crBorderPushed;
    } else if (!GetHotFaceColors(pButton, clrBack, clrBorder) && IsChecked(pButton)) {
        // Reached only when GetHotFaceColors returned FALSE, for that call fills both colours as
        // part of the condition. A checked button thus looks hot even at rest.
        clrBack = m_crBackHilite;
        clrBorder = m_crLightEdge;
    }
    FillFramed(pDC, pButton->GetFaceRect(), clrBack, clrBorder);
}

// clr is written even on the way to FALSE, where it holds COLORREF(-1), so a caller may use it
// only after TRUE. Disabled comes first and overrides a text colour set on the button itself.
BOOL CXTPButtonThemeOffice2013::GetFixedCaptionColor(CXTPButton* pButton, COLORREF& clr)
{
    if (!IsEnabled(pButton)) {
        clr = m_crTextDisabled;
        return TRUE;
    }
    clr = pButton->GetOwnTextColor();
    // COLORREF(-1) means that the button has no text colour of its own.
    if (clr != COLORREF(-1))
        return TRUE;
    if (IsCheckKind(pButton->GetButtonKind()) || IsRadioKind(pButton->GetButtonKind())) {
        clr = m_crTextCheck;
        return TRUE;
    }
    return FALSE;
}

COLORREF CXTPButtonThemeOffice2013::GetCaptionColor(CXTPButton* pButton)
{
    COLORREF clr = 0;
    if (GetFixedCaptionColor(pButton, clr))
        return clr;
    // Pressed alone is enough for the pushed text colour, whereas DrawFace wants hot and pressed
    // together for its pushed back.
    if (IsPressed(pButton))
        return m_crTextPushed;
    if (pButton->IsHot())
        return m_crTextHilite;
    return m_crText;
}

// The zero shift keeps the caption in place whatever m_bPushedOffset says; that flag is still TRUE
// in this look, since neither constructor below the base clears it.
void CXTPButtonThemeOffice2013::DrawCaption(CDC* pDC, CXTPButton* pButton)
{
    PaintCaption(pDC, pButton, CSize(0, 0));
}

void CXTPButtonThemeOffice2013::DrawFaceImage(CDC* pDC, CXTPButton* pButton)
{
    PaintFaceImage(pDC, pButton, CSize(0, 0));
}

void CXTPButtonThemeOffice2013::DrawDropDownMark(CDC* pDC, CXTPButton* pButton)
{
    CRect rcArea;
    // One call yields both rectangles: the square for the arrow and, through rcArea, the area
    // whose top and height the separator line uses.
    const CRect rcSquare = GetDropDownRect(pButton, CSize(0, 0), &rcArea);
    PaintDropDownGlyph(pDC, pButton, rcSquare, GetCaptionColor(pButton));
    if (pButton->GetDropDownStyle() != CXTPButton::xtpDropDownSplit)
        return;
    const BOOL bHot = pButton->IsHot();
    const BOOL bPressed = IsPressed(pButton);
    // The separator follows the same order of states as GetStateColors, so it changes colour
    // together with the border of a hot or pushed face.
    COLORREF clrLine = m_crBorder;
    if (!IsEnabled(pButton))
        clrLine = m_crBorderDisabled;
    else if (bHot && bPressed)
        clrLine = m_crBorderPushed;
    else if (bHot || (bPressed && m_bHotGlyphs))
        clrLine = m_crLightEdge;
    // The line stands on the left edge of the arrow's square and is one pixel wide before DPI
    // scaling.
    pDC->FillSolidRect(rcSquare.left, rcArea.top, DAVGetDpiHelper()->ScaleX(1), rcArea.Height(), clrLine);
}

// Sets all three outputs in every case. The pushed colours need hot and pressed together; a glyph
// held down with the mouse moved away gets the hot set if m_bHotGlyphs is on and the normal set if
// not.
void CXTPButtonThemeOffice2013::GetStateColors(CXTPButton* pButton, COLORREF& clrBack, COLORREF& clrMark,
                                               COLORREF& clrBorder)
{
    const BOOL bHot = pButton->IsHot();
    const BOOL bPressed = IsPressed(pButton);
    if (!IsEnabled(pButton)) {
        clrBack = m_crBackDisabled;
        clrMark = m_crMarkDisabled;
        clrBorder = m_crBorderDisabled;
    } else if (bHot && bPressed) {
        clrBack = m_crBackPushed;
        clrMark = m_crMarkPushed;
        clrBorder = m_crBorderPushed;
    } else if (bHot || (bPressed && m_bHotGlyphs)) {
        clrBack = m_crBackHilite;
        clrMark = m_crMarkHilite;
        clrBorder = m_crLightEdge;
    } else {
        clrBack = m_crBack;
        clrMark = m_crMark;
        clrBorder = m_crBorder;
    }
}

void CXTPButtonThemeOffice2013::DrawCheckGlyph(CDC* pDC, CXTPButton* pButton)
{
    // This names CXTPButtonTheme and so skips the direct base, whose own override would only make
    // the same test again.
    if (IsStyleDrawn(pButton)) {
        CXTPButtonTheme::DrawCheckGlyph(pDC, pButton);
        return;
    }
    const CRect rc = GetPartRect(pDC, pButton, xtpPartCheckGlyph);
    COLORREF clrBack = 0, clrMark = 0, clrBorder = 0;
    GetStateColors(pButton, clrBack, clrMark, clrBorder);
    FillFramed(pDC, rc, clrBack, clrBorder);
    const int nCheck = pButton->GetCheckState();
    // State 2 is the mixed state, shown as a filled square three pixels in from each side: in a
    // 13-pixel glyph the square is 7 pixels wide. Any other nonzero state gets the check mark.
    if (nCheck == 2) {
        CRect rcMixed = rc;
        rcMixed.DeflateRect(3, 3);
        pDC->FillSolidRect(rcMixed, clrMark);
    } else if (nCheck != 0) {
        DrawCheckMark(pDC, rc, clrMark);
    }
}

void CXTPButtonThemeOffice2013::DrawRadioGlyph(CDC* pDC, CXTPButton* pButton)
{
    if (IsStyleDrawn(pButton)) {
        CXTPButtonTheme::DrawRadioGlyph(pDC, pButton);
        return;
    }
    const CRect rc = GetPartRect(pDC, pButton, xtpPartRadioGlyph);
    COLORREF clrBack = 0, clrMark = 0, clrBorder = 0;
    GetStateColors(pButton, clrBack, clrMark, clrBorder);
    // The outer disc has separate edge and fill colours; the dot passes one colour for both and so
    // shows no ring.
    DrawSmoothDisc(pDC, rc, clrBorder, clrBack);
    if (IsChecked(pButton))
        DrawSmoothDisc(pDC, GetRadioDotRect(rc), clrMark, clrMark);
}

void CXTPButtonThemeOffice2013::DrawGroupFrame(CDC* pDC, CXTPButton* pButton)
{
    if (IsStyleDrawn(pButton)) {
        CXTPButtonTheme::DrawGroupFrame(pDC, pButton);
        return;
    }
    // The last argument matters only for group box style 1, which draws a single line instead of a
    // frame.
    DrawFlatGroupFrame(pDC, pButton, IsEnabled(pButton) ? m_crBorder : m_crBorderDisabled, 1);
}
