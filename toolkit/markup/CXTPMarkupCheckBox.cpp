/*
 * Draws a check box glyph with the visual theme when one is ready and with the classic frame
 * control otherwise. Measuring, arranging and the focus mark are passed to glyph helpers inherited
 * from the toggle button, so the content and the glyph share one layout. Rendering reads the
 * checked state and the glyph rectangle afresh at each call.
 */
#include "toolkit/markup/CXTPMarkupCheckBox.h"

#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupType.h"

// The base type comes through a lambda because it is set by a static initialiser in another file,
// and the order of those is not fixed; reading it here directly could give null.
CXTPMarkupType* const CXTPMarkupCheckBox::s_pMarkupType = new CXTPMarkupType(
    L"CheckBox", L"CXTPMarkupCheckBox", &MarkupCreateObject<CXTPMarkupCheckBox>,
    [] { return CXTPMarkupToggleButton::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupCheckBox::GetType() const
{
    return s_pMarkupType;
}

SIZE CXTPMarkupCheckBox::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    return MeasureBesideGlyph(pDC, szAvailable, FALSE);
}

SIZE CXTPMarkupCheckBox::ArrangeOverride(SIZE szFinal)
{
    ArrangeBesideGlyph(szFinal);
    return szFinal;
}

void CXTPMarkupCheckBox::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const CRect rcGlyph = GetGlyphRect();
    HDC hDC = pDC->GetDC();
    if (hDC == nullptr)
        return;
    const int nChecked = GetChecked();
    if (m_pTheme->IsAppThemeReady()) {
        // Theme states come in blocks of four, in the order unchecked, checked, indeterminate. A
        // base state of 1 thus becomes 5 when checked and 9 when indeterminate.
        int nState = GetThemeState();
        if (nChecked == checkedTrue)
            nState += 4;
        else if (nChecked == checkedIndeterminate)
            nState += 8;
        m_pTheme->DrawThemeBackground(hDC, 3, nState, &rcGlyph, nullptr);
    } else {
        UINT nFlags = DFCS_BUTTONCHECK;
        if (nChecked == checkedTrue)
            nFlags |= DFCS_CHECKED;
        else if (nChecked == checkedIndeterminate)
            nFlags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (IsPressed())
            nFlags |= DFCS_PUSHED;
        // DrawFrameControl takes a non-const rectangle, so it gets a copy.
        CRect rc = rcGlyph;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nFlags);
    }
    pDC->ReleaseDC(hDC);
}

void CXTPMarkupCheckBox::OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC)
{
    RenderGlyphFocus(pDC);
}
