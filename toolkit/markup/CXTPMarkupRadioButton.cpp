/*
 * Implements a toggle button that is exclusive among its siblings. A toggle always asks for the
 * checked state, and OnChecked then clears the other radio buttons under the same visual parent
 * before the base class handles the event. Layout places the content beside the glyph, and
 * rendering draws the glyph with the theme or, without one, with the classic frame control.
 */
#include "toolkit/markup/CXTPMarkupRadioButton.h"

#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupRadioButton::s_pMarkupType = new CXTPMarkupType(
    L"RadioButton", L"CXTPMarkupRadioButton", &MarkupCreateObject<CXTPMarkupRadioButton>,
    [] { return CXTPMarkupToggleButton::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupRadioButton::GetType() const
{
    return s_pMarkupType;
}

SIZE CXTPMarkupRadioButton::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    return MeasureBesideGlyph(pDC, szAvailable, TRUE);
}

SIZE CXTPMarkupRadioButton::ArrangeOverride(SIZE szFinal)
{
    ArrangeBesideGlyph(szFinal);
    return szFinal;
}

void CXTPMarkupRadioButton::OnToggle()
{
    // Sets the state instead of flipping it, so a repeated toggle cannot leave the group with
    // nothing checked.
    SetChecked(checkedTrue);
}

void CXTPMarkupRadioButton::OnChecked(CXTPMarkupRoutedEventArgs* e)
{
    CXTPMarkupVisual* pParent = GetVisualParent();
    if (pParent != nullptr) {
        for (int i = 0; i < pParent->GetVisualChildrenCount(); ++i) {
            auto* pOther =
                static_cast<CXTPMarkupRadioButton*>(MarkupDynamicCast(s_pMarkupType, pParent->GetVisualChild(i)));
            // Skips this button and those already unchecked. The test is against checkedFalse, so
            // a sibling in any other state is cleared too.
            if (pOther != nullptr && pOther != this && pOther->GetChecked() != checkedFalse)
                pOther->SetChecked(checkedFalse);
        }
    }
    CXTPMarkupToggleButton::OnChecked(e);
}

void CXTPMarkupRadioButton::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const CRect rcGlyph = GetGlyphRect();
    HDC hDC = pDC->GetDC();
    if (hDC == nullptr)
        return;
    // Any state but checkedFalse is drawn as checked.
    const BOOL bChecked = GetChecked() != checkedFalse;
    if (m_pTheme->IsAppThemeReady()) {
        // The checked states lie 4 above the unchecked ones: theme state 1 is drawn as 1 when
        // unchecked and as 5 when checked.
        m_pTheme->DrawThemeBackground(hDC, 2, GetThemeState() + (bChecked ? 4 : 0), &rcGlyph, nullptr);
    } else {
        UINT nFlags = DFCS_BUTTONRADIO;
        if (bChecked)
            nFlags |= DFCS_CHECKED;
        if (IsPressed())
            nFlags |= DFCS_PUSHED;
        // DrawFrameControl takes a non-const rectangle, hence the copy.
        CRect rc = rcGlyph;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nFlags);
    }
    pDC->ReleaseDC(hDC);
}

void CXTPMarkupRadioButton::OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC)
{
    RenderGlyphFocus(pDC);
}
