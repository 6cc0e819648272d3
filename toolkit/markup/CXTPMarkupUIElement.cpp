/*
 * Runs the measure, arrange and render passes of an element and decides when their work can be
 * skipped. Measure caches a desired size for the size offered, Arrange caches the final rectangle,
 * and the dirty, never and in-progress flags say whether those results still hold. Invalidation
 * repeats the passes from the cached inputs and climbs to the visual parent when the desired size
 * changes. Render goes down the tree, shifting the viewport by each element's offset and restoring
 * the device state on the way back.
 */
#include "toolkit/markup/CXTPMarkupUIElement.h"

#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTransformationMatrix.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupRenderTransform.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTransform.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pClipToBoundsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pVisibilityProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pFocusableProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pIsEnabledProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUIElement::m_pRenderTransformProperty = nullptr;

CXTPMarkupType* const CXTPMarkupUIElement::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupUIElement", &MarkupCreateObject<CXTPMarkupUIElement>,
    [] { return CXTPMarkupVisual::s_pMarkupType; }, &CXTPMarkupUIElement::RegisterProperties);

// RenderTransform has no put entry, so automation can read it but not assign it.
BEGIN_DISPATCH_MAP(CXTPMarkupUIElement, CXTPMarkupVisual)
    DISP_PROPERTY_GET_ID(L"ClipToBounds", 300, OleGetClipToBounds)
    DISP_PROPERTY_PUT_ID(L"ClipToBounds", 300, OleSetClipToBounds)
    DISP_PROPERTY_GET_ID(L"Visibility", 301, OleGetVisibility)
    DISP_PROPERTY_PUT_ID(L"Visibility", 301, OleSetVisibility)
    DISP_PROPERTY_GET_ID(L"Focusable", 302, OleGetFocusable)
    DISP_PROPERTY_PUT_ID(L"Focusable", 302, OleSetFocusable)
    DISP_PROPERTY_GET_ID(L"IsEnabled", 303, OleGetIsEnabled)
    DISP_PROPERTY_PUT_ID(L"IsEnabled", 303, OleSetIsEnabled)
    DISP_PROPERTY_GET_ID(L"RenderTransform", 304, OleGetRenderTransform)
END_DISPATCH_MAP()

void CXTPMarkupUIElement::RegisterProperties()
{
    CXTPMarkupType* pOwner = s_pMarkupType;
    m_pClipToBoundsProperty =
        CXTPMarkupDependencyProperty::Register(L"ClipToBounds", CXTPMarkupBool::s_pMarkupType, pOwner);
    // The converter lets the value be given in another form than the enum, and the flag marks a
    // change as affecting measure, since collapsing an element alters the space it takes.
    m_pVisibilityProperty = CXTPMarkupDependencyProperty::Register(
        L"Visibility", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupConverter::ConvertVisibility, nullptr,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
    // Focusable is off and IsEnabled on unless a value is set; the defaults are shared objects
    // given through the metadata.
    m_pFocusableProperty =
        CXTPMarkupDependencyProperty::Register(L"Focusable", CXTPMarkupBool::s_pMarkupType, pOwner,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetFalse()));
    m_pIsEnabledProperty = CXTPMarkupDependencyProperty::Register(
        L"IsEnabled", CXTPMarkupBool::s_pMarkupType, pOwner, new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetTrue()));
    m_pRenderTransformProperty =
        CXTPMarkupDependencyProperty::Register(L"RenderTransform", CXTPMarkupRenderTransform::s_pMarkupType, pOwner);
}

CXTPMarkupType* CXTPMarkupUIElement::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupUIElement::Measure(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    if (GetVisibility() == visibilityCollapsed) {
        m_szDesiredSize = SIZE{0, 0};
        m_szPreviousAvailable = szAvailable;
        // MeasureCore has not run, so the element stays dirty. Otherwise showing it again at the
        // same available size would return the cached zero size.
        m_bMeasureDirty = TRUE;
        // Counts as measured, so that a later InvalidateMeasure is not ignored and can reuse the
        // available size stored above.
        m_bNeverMeasured = FALSE;
        return;
    }
    // The cached size stands only if the element is not dirty and both offered dimensions match.
    // After a normal pass at 200 by 100, a second call at 200 by 100 returns here, while 200 by
    // 120 measures again. A provisional pass does not use the cache.
    if (!m_bMeasureDirty && !m_bNeverMeasured && szAvailable.cx == m_szPreviousAvailable.cx &&
        szAvailable.cy == m_szPreviousAvailable.cy && !pDC->IsProvisionalMeasure())
        return;
    m_bNeverMeasured = FALSE;
    // The content may have changed inside an unchanged rectangle, so the next Arrange must not be
    // skipped.
    m_bArrangeDirty = TRUE;
    // While this is set, an InvalidateMeasure raised from within MeasureCore returns at once and
    // cannot restart the pass.
    m_bMeasureInProgress = TRUE;
    m_szDesiredSize = MeasureCore(pDC, szAvailable);
    m_bMeasureInProgress = FALSE;
    m_szPreviousAvailable = szAvailable;
    // A provisional result stays dirty, so the real pass that follows measures again even at the
    // same size.
    m_bMeasureDirty = pDC->IsProvisionalMeasure();
}

void CXTPMarkupUIElement::Arrange(const RECT& rcFinal)
{
    if (GetVisibility() == visibilityCollapsed) {
        // Render size, offset and bounds keep their old values.
        m_bArrangeDirty = FALSE;
        m_bNeverArranged = FALSE;
        m_rcFinalRect = rcFinal;
        return;
    }
    // Arranging needs a measured element. One that was never measured is offered the size of its
    // final rectangle: (10, 20, 110, 70) gives 100 by 50.
    if (m_bNeverMeasured) {
        CXTPMarkupDrawingContext dc(GetMarkupContext());
        Measure(&dc, SIZE{rcFinal.right - rcFinal.left, rcFinal.bottom - rcFinal.top});
    }
    // Skipped when nothing is dirty and the rectangle is the same. A rectangle that only moved
    // still counts as different.
    if (m_bArrangeDirty || m_bNeverArranged || m_rcFinalRect != rcFinal) {
        m_bNeverArranged = FALSE;
        m_bArrangeInProgress = TRUE;
        ArrangeCore(rcFinal);
        m_bArrangeInProgress = FALSE;
        // Comes after ArrangeCore, which sets the render size for the new rectangle.
        UpdateBounds();
    }
    m_bArrangeDirty = FALSE;
    m_rcFinalRect = rcFinal;
}

void CXTPMarkupUIElement::ArrangeCore(const RECT& rcFinal)
{
    SetRenderSize(SIZE{rcFinal.right - rcFinal.left, rcFinal.bottom - rcFinal.top});
}

void CXTPMarkupUIElement::InvalidateMeasure()
{
    CXTPMarkupDrawingContext dc(GetMarkupContext());
    InvalidateMeasure(&dc);
}

// Measures again with the last available size and compares the results. If the desired size stays
// 40 by 20, the element is arranged and repainted in place. If it becomes 60 by 20, the parent has
// to lay out again, and so on upwards.
void CXTPMarkupUIElement::InvalidateMeasure(CXTPMarkupDrawingContext* pDC)
{
    // Before the first measure there is no available size to repeat, and during a measure the
    // result is still being made.
    if (m_bMeasureInProgress || m_bNeverMeasured)
        return;
    const SIZE szOld = m_szDesiredSize;
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
    Measure(pDC, m_szPreviousAvailable);
    if (szOld.cx == m_szDesiredSize.cx && szOld.cy == m_szDesiredSize.cy) {
        Arrange(m_rcFinalRect);
        InvalidateVisual();
        return;
    }
    // The Measure above normally cleared the dirty flag. It is set again so that the parent's pass
    // does not stop at the cached result.
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
    auto* pParent =
        static_cast<CXTPMarkupUIElement*>(MarkupDynamicCast(CXTPMarkupUIElement::s_pMarkupType, GetVisualParent()));
    if (pParent != nullptr) {
        pParent->InvalidateMeasure(pDC);
        return;
    }
    // No UI element above can absorb the new size, so the host redraws everything.
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext != nullptr)
        pContext->OnNeedsFullRedraw();
}

void CXTPMarkupUIElement::InvalidateArrange()
{
    if (m_bArrangeInProgress || m_bNeverArranged)
        return;
    // Arrange gets the same rectangle as before and would skip ArrangeCore without this flag.
    m_bArrangeDirty = TRUE;
    Arrange(m_rcFinalRect);
    InvalidateVisual();
}

void CXTPMarkupUIElement::InvalidateVisual()
{
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext != nullptr)
        pContext->OnElementNeedsRedraw(this);
}

// Returns FALSE and leaves rcClip alone for a visible element; otherwise returns TRUE with an
// empty rectangle, which Render and hit tests take as nothing showing.
BOOL CXTPMarkupUIElement::GetLayoutClip(CRect& rcClip) const
{
    if (GetVisibility() == visibilityVisible)
        return FALSE;
    rcClip.SetRectEmpty();
    return TRUE;
}

// Tests first whether anything can show, then sets up offset, clip, transform and smoothing,
// draws, and undoes them in reverse. Both early returns come before the device is changed, so they
// have nothing to restore.
void CXTPMarkupUIElement::Render(CXTPMarkupDrawingContext* pDC)
{
    SetDirtyRect(CRect());
    const POINT ptOffset = GetVisualOffset();
    CRect rcClipBox(pDC->GetClipBox());
    // Brings the clip box into the element's own coordinates, where its bounds and layout clip are
    // given. A clip box of (0, 0, 200, 100) with an offset of (50, 10) becomes (-50, -10, 150,
    // 90).
    rcClipBox.OffsetRect(-ptOffset.x, -ptOffset.y);
    const CRect rcBounds = GetBoundRect();
    CRect rcTest;
    if (!rcTest.IntersectRect(&rcClipBox, &rcBounds)) {
        OnRenderSkipped(pDC);
        return;
    }
    CRect rcLayoutClip;
    const BOOL bLayoutClip = GetLayoutClip(rcLayoutClip);
    if (bLayoutClip) {
        CRect rcInside;
        // Clip box, layout clip and bounds must share some area. The empty check catches hidden
        // and collapsed elements.
        if (rcLayoutClip.IsRectEmpty() || !rcInside.IntersectRect(&rcClipBox, &rcLayoutClip) ||
            !rcTest.IntersectRect(&rcInside, &rcBounds)) {
            OnRenderSkipped(pDC);
            return;
        }
    }
    pDC->OffsetViewport(ptOffset);
    HRGN hrgnClip = nullptr;
    if (bLayoutClip) {
        // The old clip must be saved before it is narrowed, as RestoreClip puts it back at the
        // end.
        hrgnClip = pDC->SaveClip();
        pDC->IntersectClipRect(rcLayoutClip);
    }
    const TransformState state = PushRenderTransform(pDC);
    // Smoothing is changed only when a transform was really applied; other elements draw with the
    // mode already set.
    const BOOL bSmoothing = state.pApplied != nullptr;
    const int nOldSmoothing = bSmoothing ? pDC->SetSmoothingMode(4) : 0;

    OnRender(pDC);
    // Later children paint over earlier ones.
    const int nCount = GetVisualChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        auto* pChild =
            static_cast<CXTPMarkupUIElement*>(MarkupDynamicCast(CXTPMarkupUIElement::s_pMarkupType, GetVisualChild(i)));
        // A visual child that is not a UI element is passed over.
        if (pChild != nullptr)
            pChild->Render(pDC);
    }
    // Drawn after the children so that it lies on top of them, still under this element's offset,
    // clip and transform.
    if (IsKeyboardFocused())
        OnRenderFocusVisual(pDC);

    if (bSmoothing)
        pDC->SetSmoothingMode(nOldSmoothing);
    PopRenderTransform(pDC, state);
    if (bLayoutClip)
        pDC->RestoreClip(hrgnClip);
    pDC->OffsetViewport(POINT{-ptOffset.x, -ptOffset.y});
}

// Combines the element's transform with the device's current matrix and returns what
// PopRenderTransform needs. The state stays all null when there is no transform, no matrix on the
// device or no combined result.
CXTPMarkupVisual::TransformState CXTPMarkupUIElement::PushRenderTransform(CXTPMarkupDrawingContext* pDC)
{
    TransformState state{};
    const CXTPMarkupRenderTransform* pHolder = GetRenderTransform();
    CXTPMarkupTransform* pTransform = pHolder != nullptr ? pHolder->GetTransformChild() : nullptr;
    if (pTransform == nullptr)
        return state;
    // Null where the device cannot transform (GDI).
    CXTPMarkupGdiPlusTransformationMatrix* pCurrent = pDC->GetTransformationMatrix();
    if (pCurrent == nullptr)
        return state;
    CXTPMarkupGdiPlusTransformationMatrix* pCombined = pTransform->TransformMatrix(pCurrent);
    if (pCombined == nullptr) {
        // The matrix fetched from the device belongs to this method until it is stored in the
        // state, so this way out must delete it.
        delete pCurrent;
        return state;
    }
    pDC->SetTransformationMatrix(pCombined);
    // The element is given the applied matrix too, and PopRenderTransform does not delete it.
    SetTransformObject(pCombined);
    state.pSaved = pCurrent;
    state.pApplied = pCombined;
    return state;
}

void CXTPMarkupUIElement::PopRenderTransform(CXTPMarkupDrawingContext* pDC, const TransformState& state)
{
    // A null saved matrix means nothing was pushed, so a pop may follow each push without a check
    // by the caller.
    if (state.pSaved == nullptr)
        return;
    pDC->SetTransformationMatrix(state.pSaved);
    delete state.pSaved;
}

BOOL CXTPMarkupUIElement::GetBool(CXTPMarkupDependencyProperty* pProperty) const
{
    // A missing value or one of another type reads as FALSE.
    const auto* pValue =
        static_cast<const CXTPMarkupBool*>(MarkupDynamicCast(CXTPMarkupBool::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr && pValue->GetValue();
}

int CXTPMarkupUIElement::GetVisibility() const
{
    const auto* pValue = static_cast<const CXTPMarkupEnum*>(
        MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(m_pVisibilityProperty)));
    // Without a usable enum value the element counts as visible, so it is laid out and drawn by
    // default.
    return pValue != nullptr ? pValue->GetValue() : visibilityVisible;
}

void CXTPMarkupUIElement::SetVisibility(int nVisibility)
{
    SetValue(m_pVisibilityProperty, CXTPMarkupEnum::FromInt(nVisibility));
}

BOOL CXTPMarkupUIElement::GetClipToBounds() const
{
    return GetBool(m_pClipToBoundsProperty);
}

void CXTPMarkupUIElement::SetClipToBounds(BOOL bClip)
{
    SetValue(m_pClipToBoundsProperty, CXTPMarkupBool::FromInt(bClip));
}

BOOL CXTPMarkupUIElement::GetFocusable() const
{
    return GetBool(m_pFocusableProperty);
}

void CXTPMarkupUIElement::SetFocusable(BOOL bFocusable)
{
    SetValue(m_pFocusableProperty, CXTPMarkupBool::FromInt(bFocusable));
}

BOOL CXTPMarkupUIElement::IsEnabled() const
{
    return GetBool(m_pIsEnabledProperty);
}

void CXTPMarkupUIElement::SetEnabled(BOOL bEnabled)
{
    SetValue(m_pIsEnabledProperty, CXTPMarkupBool::FromInt(bEnabled));
}

bool CXTPMarkupUIElement::OleGetClipToBounds()
{
    // BOOL is an int, so the comparison turns any nonzero value into true for automation.
    return GetClipToBounds() != FALSE;
}

void CXTPMarkupUIElement::OleSetClipToBounds(bool bClip)
{
    SetClipToBounds(bClip ? TRUE : FALSE);
}

long CXTPMarkupUIElement::OleGetVisibility()
{
    return GetVisibility();
}

void CXTPMarkupUIElement::OleSetVisibility(long nVisibility)
{
    SetVisibility(static_cast<int>(nVisibility));
}

bool CXTPMarkupUIElement::OleGetFocusable()
{
    return GetFocusable() != FALSE;
}

void CXTPMarkupUIElement::OleSetFocusable(bool bFocusable)
{
    SetFocusable(bFocusable ? TRUE : FALSE);
}

bool CXTPMarkupUIElement::OleGetIsEnabled()
{
    return IsEnabled() != FALSE;
}

void CXTPMarkupUIElement::OleSetIsEnabled(bool bEnabled)
{
    SetEnabled(bEnabled ? TRUE : FALSE);
}

CXTPMarkupRenderTransform* CXTPMarkupUIElement::GetRenderTransform() const
{
    return static_cast<CXTPMarkupRenderTransform*>(
        MarkupDynamicCast(CXTPMarkupRenderTransform::s_pMarkupType, GetValue(m_pRenderTransformProperty)));
}

// Gives automation the transform inside the holder, not the holder itself, or null when either is
// absent. TRUE adds a reference, which the caller must release.
LPDISPATCH CXTPMarkupUIElement::OleGetRenderTransform()
{
    const CXTPMarkupRenderTransform* pHolder = GetRenderTransform();
    CXTPMarkupTransform* pTransform = pHolder != nullptr ? pHolder->GetTransformChild() : nullptr;
    return pTransform != nullptr ? pTransform->GetIDispatch(TRUE) : nullptr;
}
