/*
 * Applies margin, alignment and size limits around the size that a derived element asks for.
 * MeasureCore takes the margin off the available space, refreshes the limits, calls
 * MeasureOverride and returns the outer size, margin included. ArrangeCore then relies on the
 * limits and the unclipped size left by that measurement, calls ArrangeOverride and places the
 * result in its slot. Both record in m_bNeedsClipBounds that something may stick out, and
 * GetLayoutClip works out the visible rectangle from the same sizes. The settings live in
 * dependency properties, which the automation methods read and write through the same getters and
 * setters.
 */
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"

// These pointers stay null until RegisterProperties fills them in; the getters and setters pass
// them on unchecked, so the type has to be registered first.
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMarginProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pHorizontalAlignmentProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pVerticalAlignmentProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMinWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMinHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMaxWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pMaxHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupFrameworkElement::m_pTagProperty = nullptr;

// The base type is given as a lambda, not as a value: the order in which statics of different
// source files are initialised is not fixed, so the base's s_pMarkupType is read when the lambda
// is called and not while this object is being built.
CXTPMarkupType* const CXTPMarkupFrameworkElement::s_pMarkupType = new CXTPMarkupType(
    L"FrameworkElement", L"CXTPMarkupFrameworkElement", &MarkupCreateObject<CXTPMarkupFrameworkElement>,
    [] { return CXTPMarkupUIElement::s_pMarkupType; }, &CXTPMarkupFrameworkElement::RegisterProperties);

// Getter and setter of a property share one id, as automation expects. Clients may have bound to
// the numbers, so a new entry needs a fresh id and existing ones must keep theirs.
BEGIN_DISPATCH_MAP(CXTPMarkupFrameworkElement, CXTPMarkupUIElement)
    DISP_PROPERTY_GET_ID(L"MinWidth", 400, OleGetMinWidth)
    DISP_PROPERTY_PUT_ID(L"MinWidth", 400, OleSetMinWidth)
    DISP_PROPERTY_GET_ID(L"Width", 401, OleGetWidth)
    DISP_PROPERTY_PUT_ID(L"Width", 401, OleSetWidth)
    DISP_PROPERTY_GET_ID(L"MaxWidth", 402, OleGetMaxWidth)
    DISP_PROPERTY_PUT_ID(L"MaxWidth", 402, OleSetMaxWidth)
    DISP_PROPERTY_GET_ID(L"MinHeight", 403, OleGetMinHeight)
    DISP_PROPERTY_PUT_ID(L"MinHeight", 403, OleSetMinHeight)
    DISP_PROPERTY_GET_ID(L"Height", 404, OleGetHeight)
    DISP_PROPERTY_PUT_ID(L"Height", 404, OleSetHeight)
    DISP_PROPERTY_GET_ID(L"MaxHeight", 405, OleGetMaxHeight)
    DISP_PROPERTY_PUT_ID(L"MaxHeight", 405, OleSetMaxHeight)
    DISP_PROPERTY_GET_ID(L"Margin", 406, OleGetMargin)
    DISP_PROPERTY_PUT_ID(L"Margin", 406, OleSetMargin)
    DISP_PROPERTY_GET_ID(L"HorizontalAlignment", 407, OleGetHorizontalAlignment)
    DISP_PROPERTY_PUT_ID(L"HorizontalAlignment", 407, OleSetHorizontalAlignment)
    DISP_PROPERTY_GET_ID(L"VerticalAlignment", 408, OleGetVerticalAlignment)
    DISP_PROPERTY_PUT_ID(L"VerticalAlignment", 408, OleSetVerticalAlignment)
    DISP_PROPERTY_GET_ID(L"Tag", 409, OleGetTag)
    DISP_PROPERTY_PUT_ID(L"Tag", 409, OleSetTag)
END_DISPATCH_MAP()

namespace {

// Doubles as the "no limit" length and as the stored value of an "Auto" Width or Height, which is
// why UpdateMinMax can treat unset and "Auto" alike.
constexpr int kUnbounded = 0x7FFFFFFF;
// From here on a length counts as unbounded when margins are taken off.
constexpr int kUnboundedFrom = 0x40000000;

// Caps at the top only. Callers add in long long first, so 0x7FFFFFFF plus a margin of 20 ends at
// 0x7FFFFFFF instead of overflowing an int; a negative sum passes through unchanged.
int ClampToInt(long long nValue)
{
    return static_cast<int>(std::min<long long>(nValue, kUnbounded));
}

// The space inside the margin of an available length.
int InsideMargin(int nAvailable, int nMargin)
{
    // An unbounded length must stay exactly kUnbounded and not shrink by the margin. Otherwise 100
    // less a margin of 30 gives 70, and 20 less 30 gives 0.
    if (nAvailable >= kUnboundedFrom)
        return kUnbounded;
    const int nInside = nAvailable - nMargin;
    return nInside < 1 ? 0 : nInside;
}

} // namespace

// Lengths and the margin affect measuring, while the alignments affect only arranging, as they
// move or stretch an element within a slot already given. Apart from Margin, the properties have
// no default value here, so the getters supply the fallback. The dpi flags follow the axis of the
// length; Margin has parts on both axes and carries both.
void CXTPMarkupFrameworkElement::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    CXTPMarkupType* pOwner = s_pMarkupType;
    const DWORD dwHorzLength = Metadata::flagHorzDpiSensible | Metadata::flagAffectsMeasure;
    const DWORD dwVertLength = Metadata::flagVertDpiSensible | Metadata::flagAffectsMeasure;
    m_pMarginProperty = CXTPMarkupDependencyProperty::Register(
        L"Margin", CXTPMarkupThickness::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupThickness::GetSharedZeroThickness(),
                     Metadata::flagHorzDpiSensible | Metadata::flagVertDpiSensible | Metadata::flagAffectsMeasure));
    m_pHorizontalAlignmentProperty = CXTPMarkupDependencyProperty::Register(
        L"HorizontalAlignment", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertHorizontalAlignment, nullptr, Metadata::flagAffectsArrange));
    m_pVerticalAlignmentProperty = CXTPMarkupDependencyProperty::Register(
        L"VerticalAlignment", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertVerticalAlignment, nullptr, Metadata::flagAffectsArrange));
    m_pWidthProperty = CXTPMarkupDependencyProperty::Register(
        L"Width", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, dwHorzLength));
    m_pHeightProperty = CXTPMarkupDependencyProperty::Register(
        L"Height", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, dwVertLength));
    m_pMinWidthProperty = CXTPMarkupDependencyProperty::Register(
        L"MinWidth", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, dwHorzLength));
    m_pMinHeightProperty = CXTPMarkupDependencyProperty::Register(
        L"MinHeight", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, dwVertLength));
    m_pMaxWidthProperty = CXTPMarkupDependencyProperty::Register(
        L"MaxWidth", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, dwHorzLength));
    m_pMaxHeightProperty = CXTPMarkupDependencyProperty::Register(
        L"MaxHeight", CXTPMarkupInt::s_pMarkupType, pOwner,
        new Metadata(nullptr, &CXTPMarkupConverter::ConvertLength, nullptr, dwVertLength));
    m_pTagProperty = CXTPMarkupDependencyProperty::Register(L"Tag", CXTPMarkupObject::s_pMarkupType, pOwner);
}

CXTPMarkupType* CXTPMarkupFrameworkElement::GetType() const
{
    return s_pMarkupType;
}

// When the cast gives no CXTPMarkupInt, the caller's nUnset is returned. That lets one property
// read differently by purpose: an unset Width is 0 for GetWidth but kUnbounded for UpdateMinMax.
int CXTPMarkupFrameworkElement::GetIntValue(CXTPMarkupDependencyProperty* pProperty, int nUnset) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : nUnset;
}

void CXTPMarkupFrameworkElement::SetIntValue(CXTPMarkupDependencyProperty* pProperty, int nValue)
{
    SetValue(pProperty, new CXTPMarkupInt(nValue));
}

CXTPMarkupThickness* CXTPMarkupFrameworkElement::GetMargin() const
{
    return static_cast<CXTPMarkupThickness*>(
        MarkupDynamicCast(CXTPMarkupThickness::s_pMarkupType, GetValue(m_pMarginProperty)));
}

void CXTPMarkupFrameworkElement::SetMargin(CXTPMarkupThickness* pMargin)
{
    SetValue(m_pMarginProperty, pMargin);
}

// Without a stored value the element stretches; GetVerticalAlignment has the same fallback.
int CXTPMarkupFrameworkElement::GetHorizontalAlignment() const
{
    const auto* pValue = static_cast<const CXTPMarkupEnum*>(
        MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(m_pHorizontalAlignmentProperty)));
    return pValue != nullptr ? pValue->GetValue() : alignStretch;
}

void CXTPMarkupFrameworkElement::SetHorizontalAlignment(int nAlignment)
{
    SetValue(m_pHorizontalAlignmentProperty, CXTPMarkupEnum::FromInt(nAlignment));
}

int CXTPMarkupFrameworkElement::GetVerticalAlignment() const
{
    const auto* pValue = static_cast<const CXTPMarkupEnum*>(
        MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(m_pVerticalAlignmentProperty)));
    return pValue != nullptr ? pValue->GetValue() : alignStretch;
}

void CXTPMarkupFrameworkElement::SetVerticalAlignment(int nAlignment)
{
    SetValue(m_pVerticalAlignmentProperty, CXTPMarkupEnum::FromInt(nAlignment));
}

// The result 0 can mean unset or a Width of 0. Layout has to tell them apart, since a real 0 fixes
// the element at its minimum width, so UpdateMinMax reads the property itself.
int CXTPMarkupFrameworkElement::GetWidth() const
{
    return GetIntValue(m_pWidthProperty, 0);
}

void CXTPMarkupFrameworkElement::SetWidth(int nWidth)
{
    SetIntValue(m_pWidthProperty, nWidth);
}

int CXTPMarkupFrameworkElement::GetHeight() const
{
    return GetIntValue(m_pHeightProperty, 0);
}

void CXTPMarkupFrameworkElement::SetHeight(int nHeight)
{
    SetIntValue(m_pHeightProperty, nHeight);
}

int CXTPMarkupFrameworkElement::GetMinWidth() const
{
    return GetIntValue(m_pMinWidthProperty, 0);
}

void CXTPMarkupFrameworkElement::SetMinWidth(int nWidth)
{
    SetIntValue(m_pMinWidthProperty, nWidth);
}

int CXTPMarkupFrameworkElement::GetMinHeight() const
{
    return GetIntValue(m_pMinHeightProperty, 0);
}

void CXTPMarkupFrameworkElement::SetMinHeight(int nHeight)
{
    SetIntValue(m_pMinHeightProperty, nHeight);
}

int CXTPMarkupFrameworkElement::GetMaxWidth() const
{
    return GetIntValue(m_pMaxWidthProperty, kUnbounded);
}

void CXTPMarkupFrameworkElement::SetMaxWidth(int nWidth)
{
    SetIntValue(m_pMaxWidthProperty, nWidth);
}

int CXTPMarkupFrameworkElement::GetMaxHeight() const
{
    return GetIntValue(m_pMaxHeightProperty, kUnbounded);
}

void CXTPMarkupFrameworkElement::SetMaxHeight(int nHeight)
{
    SetIntValue(m_pMaxHeightProperty, nHeight);
}

CXTPMarkupObject* CXTPMarkupFrameworkElement::GetTag() const
{
    return GetValue(m_pTagProperty);
}

void CXTPMarkupFrameworkElement::UpdateMinMax()
{
    // "Auto" (0x7FFFFFFF) counts as no Width or Height.
    const int nWidth = GetIntValue(m_pWidthProperty, kUnbounded);
    const int nHeight = GetIntValue(m_pHeightProperty, kUnbounded);
    const int nMinWidth = GetMinWidth();
    const int nMinHeight = GetMinHeight();
    // The maximum comes first because the minimum is capped by it. A Width of 100 without limits
    // gives 100 for both, which fixes the size; no Width with MinWidth 50 and MaxWidth 200 gives
    // 50 to 200. MinWidth is applied last and so beats the others: MinWidth 300 with MaxWidth 200
    // gives 300 for both. The effective minimum therefore never exceeds the effective maximum.
    m_nMaxWidth = std::max(nMinWidth, std::min(nWidth, GetMaxWidth()));
    m_nMinWidth = std::max(nMinWidth, std::min(nWidth == kUnbounded ? 0 : nWidth, m_nMaxWidth));
    m_nMaxHeight = std::max(nMinHeight, std::min(nHeight, GetMaxHeight()));
    m_nMinHeight = std::max(nMinHeight, std::min(nHeight == kUnbounded ? 0 : nHeight, m_nMaxHeight));
}

SIZE CXTPMarkupFrameworkElement::MeasureCore(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    const CXTPMarkupThickness* pMargin = GetMargin();
    const int nMarginWidth = pMargin != nullptr ? pMargin->GetLeft() + pMargin->GetRight() : 0;
    const int nMarginHeight = pMargin != nullptr ? pMargin->GetTop() + pMargin->GetBottom() : 0;
    const int nWidth = InsideMargin(szAvailable.cx, nMarginWidth);
    const int nHeight = InsideMargin(szAvailable.cy, nMarginHeight);

    // Must precede the constraint below, which uses the limits; ArrangeCore and GetLayoutClip
    // later read the same fields without recomputing them.
    UpdateMinMax();
    // The limits outrank the space on offer. With 100 available, margins of 10 on both sides and a
    // Width of 150, the inside is 80 but the content is still measured with 150.
    const SIZE szConstraint = {std::max(m_nMinWidth, std::min(nWidth, m_nMaxWidth)),
                               std::max(m_nMinHeight, std::min(nHeight, m_nMaxHeight))};
    SIZE szDesired = MeasureOverride(pDC, szConstraint);
    szDesired.cx = std::max(szDesired.cx, static_cast<LONG>(m_nMinWidth));
    szDesired.cy = std::max(szDesired.cy, static_cast<LONG>(m_nMinHeight));

    // Continuing that example, content that asks for no more than 150 gives a clipped width of 150
    // and an outer width of 170, and the result is cut to the 100 available.
    const int nClippedWidth = std::min(static_cast<int>(szDesired.cx), m_nMaxWidth);
    const int nClippedHeight = std::min(static_cast<int>(szDesired.cy), m_nMaxHeight);
    const int nOuterWidth = ClampToInt(static_cast<long long>(nClippedWidth) + nMarginWidth);
    const int nOuterHeight = ClampToInt(static_cast<long long>(nClippedHeight) + nMarginHeight);
    const int nResultWidth = std::min(static_cast<int>(szAvailable.cx), nOuterWidth);
    const int nResultHeight = std::min(static_cast<int>(szAvailable.cy), nOuterHeight);

    // Both flags describe the latest measurement, so they are cleared before the test. ArrangeCore
    // only ever sets m_bNeedsClipBounds and counts on this reset.
    m_bNeedsClipBounds = FALSE;
    m_bUnclippedDesiredSize = FALSE;
    if (szAvailable.cx < nOuterWidth || szAvailable.cy < nOuterHeight || m_nMaxWidth < szDesired.cx ||
        m_nMaxHeight < szDesired.cy || nResultWidth < 0 || nResultHeight < 0) {
        m_bNeedsClipBounds = TRUE;
        m_bUnclippedDesiredSize = TRUE;
        // Kept without the margin and before the maximum is applied, because the returned size may
        // have been cut and ArrangeCore could not recover the full size from it. In the example
        // above this holds 150 while 100 is returned.
        m_szUnclippedDesiredSize = szDesired;
    }
    // Negative margins can push the outer size below zero; the reported size stops at 0.
    return SIZE{std::max(nResultWidth, 0), std::max(nResultHeight, 0)};
}

// With a client of 100 and ink of 60, left gives 0, centre 20 and right 40; stretch also gives 20,
// which centres an element held back by its maximum. With ink of 140, centre gives -20 and right
// -40, so the overflow lies before the client's edge, while stretch gives 0. The lambda serves
// both axes because alignTop and alignBottom have the same values as alignLeft and alignRight.
POINT CXTPMarkupFrameworkElement::GetAlignmentOffset(SIZE szClient, SIZE szInk) const
{
    auto offset = [](int nAlignment, LONG nClient, LONG nInk) -> LONG {
        // Content wider than a stretched slot starts at its near edge.
        if (nAlignment == alignStretch && nClient < nInk)
            nAlignment = alignLeft;
        switch (nAlignment) {
        case alignCenter:
        case alignStretch:
            return (nClient - nInk) / 2;
        case alignRight:
            return nClient - nInk;
        default:
            return 0;
        }
    };
    return POINT{offset(GetHorizontalAlignment(), szClient.cx, szInk.cx),
                 offset(GetVerticalAlignment(), szClient.cy, szInk.cy)};
}

void CXTPMarkupFrameworkElement::ArrangeCore(const RECT& rcFinal)
{
    const CXTPMarkupThickness* pMargin = GetMargin();
    const int nMarginLeft = pMargin != nullptr ? pMargin->GetLeft() : 0;
    const int nMarginTop = pMargin != nullptr ? pMargin->GetTop() : 0;
    const int nMarginWidth = pMargin != nullptr ? nMarginLeft + pMargin->GetRight() : 0;
    const int nMarginHeight = pMargin != nullptr ? nMarginTop + pMargin->GetBottom() : 0;
    const int nFinalWidth = rcFinal.right - rcFinal.left;
    const int nFinalHeight = rcFinal.bottom - rcFinal.top;

    SIZE szArrange = {std::max(0, nFinalWidth - nMarginWidth), std::max(0, nFinalHeight - nMarginHeight)};
    SIZE szUnclipped = m_szUnclippedDesiredSize;
    // The desired size includes the margin and the saved unclipped size does not, so the margin
    // comes off only here.
    if (!m_bUnclippedDesiredSize) {
        const SIZE szDesired = GetDesiredSize();
        szUnclipped = SIZE{szDesired.cx - nMarginWidth, szDesired.cy - nMarginHeight};
    }
    // Content is not arranged smaller than it was measured. If the slot is too small, the arrange
    // size grows back to the measured one and the excess is left to the clip.
    if (szArrange.cx < szUnclipped.cx) {
        m_bNeedsClipBounds = TRUE;
        szArrange.cx = szUnclipped.cx;
    }
    if (szArrange.cy < szUnclipped.cy) {
        m_bNeedsClipBounds = TRUE;
        szArrange.cy = szUnclipped.cy;
    }
    // Only a stretched axis fills the slot: in a slot of 200, content that measured 60 is arranged
    // at 200 when stretched and at 60 otherwise.
    if (GetHorizontalAlignment() != alignStretch)
        szArrange.cx = szUnclipped.cx;
    if (GetVerticalAlignment() != alignStretch)
        szArrange.cy = szUnclipped.cy;

    // The maximum limits stretching but does not squeeze content that measured larger. A maximum
    // of 150 holds content of 60 to 150 in a slot of 200, whereas content that measured 180 keeps
    // its 180 and is clipped.
    const LONG nEffectiveMaxWidth = std::max(static_cast<LONG>(m_nMaxWidth), szUnclipped.cx);
    const LONG nEffectiveMaxHeight = std::max(static_cast<LONG>(m_nMaxHeight), szUnclipped.cy);
    if (nEffectiveMaxWidth < szArrange.cx) {
        m_bNeedsClipBounds = TRUE;
        szArrange.cx = nEffectiveMaxWidth;
    }
    if (nEffectiveMaxHeight < szArrange.cy) {
        m_bNeedsClipBounds = TRUE;
        szArrange.cy = nEffectiveMaxHeight;
    }

    // ArrangeOverride may return a size other than the one it was given, so the steps below work
    // from the returned size.
    const SIZE szRender = ArrangeOverride(szArrange);
    SetRenderSize(szRender);

    // The ink is the part of the render size within the maximum. Aligning by it centres what can
    // be seen, not the hidden excess.
    const SIZE szInk = {std::min(szRender.cx, static_cast<LONG>(m_nMaxWidth)),
                        std::min(szRender.cy, static_cast<LONG>(m_nMaxHeight))};
    if (m_nMaxWidth < szRender.cx || m_nMaxHeight < szRender.cy)
        m_bNeedsClipBounds = TRUE;
    // Worked out again from the slot, because szArrange may have been enlarged or reduced since.
    const SIZE szClient = {std::max(0, nFinalWidth - nMarginWidth), std::max(0, nFinalHeight - nMarginHeight)};
    if (szClient.cx < szInk.cx || szClient.cy < szInk.cy)
        m_bNeedsClipBounds = TRUE;

    const POINT ptOffset = GetAlignmentOffset(szClient, szInk);
    SetVisualOffset(POINT{rcFinal.left + nMarginLeft + ptOffset.x, rcFinal.top + nMarginTop + ptOffset.y});
}

// Gives the clip in the element's own coordinates, with (0, 0) at its visual offset. FALSE means
// no clip is needed and, on the paths handled here, leaves rcClip untouched. m_bNeedsClipBounds is
// just an early way out: when it is set, the sizes are compared again before a clip is reported.
BOOL CXTPMarkupFrameworkElement::GetLayoutClip(CRect& rcClip) const
{
    if (GetVisibility() != visibilityVisible)
        return CXTPMarkupUIElement::GetLayoutClip(rcClip);
    const BOOL bClipToBounds = GetClipToBounds();
    if (!bClipToBounds && !m_bNeedsClipBounds)
        return FALSE;

    const SIZE szRender = GetRenderSize();
    // An unbounded maximum is replaced by the render size, so it cannot count as a reason to clip
    // and rcMax stays a usable rectangle.
    const LONG nMaxWidth = m_nMaxWidth == kUnbounded ? szRender.cx : m_nMaxWidth;
    const LONG nMaxHeight = m_nMaxHeight == kUnbounded ? szRender.cy : m_nMaxHeight;
    const BOOL bClipByMax = bClipToBounds || nMaxWidth < szRender.cx || nMaxHeight < szRender.cy;

    const CXTPMarkupThickness* pMargin = GetMargin();
    const int nMarginWidth = pMargin != nullptr ? pMargin->GetLeft() + pMargin->GetRight() : 0;
    const int nMarginHeight = pMargin != nullptr ? pMargin->GetTop() + pMargin->GetBottom() : 0;
    const SIZE szInk = {std::min(szRender.cx, static_cast<LONG>(m_nMaxWidth)),
                        std::min(szRender.cy, static_cast<LONG>(m_nMaxHeight))};
    const CRect rcFinal = GetFinalRect();
    SIZE szClient = {rcFinal.Width() - nMarginWidth, rcFinal.Height() - nMarginHeight};
    if (szClient.cx < 1)
        szClient.cx = 0;
    if (szClient.cy < 1)
        szClient.cy = 0;
    const BOOL bClipToClient = bClipToBounds || szInk.cx > szClient.cx || szInk.cy > szClient.cy;

    if (!bClipByMax && !bClipToClient)
        return FALSE;
    // When the ink fits the client, only the maximum cuts anything off and the alignment offset
    // does not matter.
    const CRect rcMax(0, 0, nMaxWidth, nMaxHeight);
    if (!bClipToClient) {
        rcClip = rcMax;
        return TRUE;
    }
    // The offset places the element in the client; negated, it places the client in the element. A
    // render width of 140 centred in 100 has offset -20, so the clip runs from 20 to 120 and shows
    // the middle.
    const POINT ptOffset = GetAlignmentOffset(szClient, szInk);
    rcClip = CRect(-ptOffset.x, -ptOffset.y, -ptOffset.x + szClient.cx, -ptOffset.y + szClient.cy);
    // Both limits apply at once, so only the area common to the client and the maximum remains.
    if (bClipByMax) {
        const CRect rcClient = rcClip;
        rcClip.IntersectRect(&rcClient, &rcMax);
    }
    return TRUE;
}

void CXTPMarkupFrameworkElement::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                                   CXTPMarkupObject* pNewValue)
{
    CXTPMarkupUIElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    UpdateTriggers(pProperty, pNewValue);
    // A repaint alone would miss a size the change moves, so every layout
    // or render flag measures again.
    if (pProperty->GetFlags() &
        (CXTPMarkupPropertyMetadata::flagAffectsArrange | CXTPMarkupPropertyMetadata::flagAffectsMeasure |
         CXTPMarkupPropertyMetadata::flagAffectsRender))
        InvalidateMeasure();
}

LPDISPATCH CXTPMarkupFrameworkElement::OleGetMargin()
{
    CXTPMarkupThickness* pMargin = GetMargin();
    return pMargin != nullptr ? pMargin->GetIDispatch(TRUE) : nullptr;
}

void CXTPMarkupFrameworkElement::OleSetMargin(LPDISPATCH pMargin)
{
    CXTPMarkupObject* pObject = MarkupObjectFromDispatch(pMargin);
    // Without a markup object the margin is cleared, while an object of another kind is ignored
    // and the present margin stays.
    if (pObject == nullptr) {
        SetMargin(nullptr);
        return;
    }
    if (!pObject->IsMarkupKindOf(CXTPMarkupThickness::s_pMarkupType))
        return;
    // SetMargin takes over a reference, so one is added for it and the caller's own stays valid.
    pObject->AddRef();
    SetMargin(static_cast<CXTPMarkupThickness*>(pObject));
}

VARIANT CXTPMarkupFrameworkElement::OleGetTag()
{
    return MarkupObjectToVariant(GetTag());
}

// A null BSTR means an empty string in COM, so it is stored as an empty text.
void CXTPMarkupFrameworkElement::OleSetTag(VARIANT* pTag)
{
    // Only a text is stored; other variants leave the Tag as it is.
    if (pTag != nullptr && pTag->vt == VT_BSTR)
        SetValue(m_pTagProperty, new CXTPMarkupString(pTag->bstrVal != nullptr ? pTag->bstrVal : L""));
}
