/*
 * Places children one after another in lines and starts a new line when the next one would pass
 * the limit. All layout is written in terms of a main axis, along the line, and a cross axis,
 * across it; Orientation decides which of width and height is which. MeasureOverride adds up the
 * lines to get the desired size, and ArrangeOverride finds the breaks again for the final size and
 * has ArrangeLine place each line. Both must keep the same break rule, or the panel would ask for
 * a different size than it fills.
 */
#include "toolkit/markup/CXTPMarkupWrapPanel.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

// Filled in by RegisterProperties, which the type object below receives as a callback.
CXTPMarkupDependencyProperty* CXTPMarkupWrapPanel::m_pOrientationProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupWrapPanel::m_pItemHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupWrapPanel::m_pItemWidthProperty = nullptr;

CXTPMarkupType* const CXTPMarkupWrapPanel::s_pMarkupType = new CXTPMarkupType(
    L"WrapPanel", L"CXTPMarkupWrapPanel", &MarkupCreateObject<CXTPMarkupWrapPanel>,
    [] { return CXTPMarkupPanel::s_pMarkupType; }, &CXTPMarkupWrapPanel::RegisterProperties);

// Only Orientation is open to automation here; ItemWidth and ItemHeight have no entry.
BEGIN_DISPATCH_MAP(CXTPMarkupWrapPanel, CXTPMarkupPanel)
    DISP_PROPERTY_GET_ID(L"Orientation", 600, OleGetOrientation)
    DISP_PROPERTY_PUT_ID(L"Orientation", 600, OleSetOrientation)
END_DISPATCH_MAP()

void CXTPMarkupWrapPanel::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    m_pOrientationProperty = CXTPMarkupDependencyProperty::Register(
        L"Orientation", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
        new Metadata(CXTPMarkupEnum::FromInt(orientationHorizontal), &CXTPMarkupConverter::ConvertOrientation, nullptr,
                     Metadata::flagAffectsMeasure));
    // Null default: an item size that is not set is told apart from one set to 0, see
    // GetItemLength.
    m_pItemHeightProperty = CXTPMarkupDependencyProperty::Register(
        L"ItemHeight", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
        new Metadata(nullptr, Metadata::flagAffectsMeasure | Metadata::flagVertDpiSensible));
    m_pItemWidthProperty = CXTPMarkupDependencyProperty::Register(
        L"ItemWidth", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
        new Metadata(nullptr, Metadata::flagAffectsMeasure | Metadata::flagHorzDpiSensible));
}

CXTPMarkupType* CXTPMarkupWrapPanel::GetType() const
{
    return s_pMarkupType;
}

int CXTPMarkupWrapPanel::GetOrientation() const
{
    const auto* pValue = static_cast<const CXTPMarkupEnum*>(
        MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(m_pOrientationProperty)));
    // A missing value or one of another type falls back to the same orientation as the registered
    // default.
    return pValue != nullptr ? pValue->GetValue() : orientationHorizontal;
}

void CXTPMarkupWrapPanel::SetOrientation(int nOrientation)
{
    SetValue(m_pOrientationProperty, CXTPMarkupEnum::FromInt(nOrientation));
}

// Unset cannot be 0 here, since 0 is a usable item length; callers test for >= 0.
int CXTPMarkupWrapPanel::GetItemLength(CXTPMarkupDependencyProperty* pProperty) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : -1;
}

SIZE CXTPMarkupWrapPanel::GetItemSize(CXTPMarkupUIElement* pChild) const
{
    // Relies on the child having been measured, as the desired size is used wherever no item size
    // replaces it.
    SIZE sz = pChild->GetDesiredSize();
    const int nItemWidth = GetItemLength(m_pItemWidthProperty);
    const int nItemHeight = GetItemLength(m_pItemHeightProperty);
    if (nItemWidth >= 0)
        sz.cx = nItemWidth;
    if (nItemHeight >= 0)
        sz.cy = nItemHeight;
    return sz;
}

SIZE CXTPMarkupWrapPanel::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    // Any value other than orientationHorizontal is laid out as vertical.
    const BOOL bHorizontal = GetOrientation() == orientationHorizontal;
    const int nItemWidth = GetItemLength(m_pItemWidthProperty);
    const int nItemHeight = GetItemLength(m_pItemHeightProperty);
    // A set item size replaces the available size as the child's limit, even when it is larger
    // than the panel.
    const SIZE szChildAvailable = {nItemWidth >= 0 ? nItemWidth : szAvailable.cx,
                                   nItemHeight >= 0 ? nItemHeight : szAvailable.cy};
    const int nLimit = bHorizontal ? szAvailable.cx : szAvailable.cy;
    // nLine and nLineCross describe the open line; nLongest and nCrossSum hold the lines already
    // closed.
    int nLine = 0, nLineCross = 0, nLongest = 0, nCrossSum = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        pChild->Measure(pDC, szChildAvailable);
        const SIZE sz = GetItemSize(pChild);
        const int nMain = bHorizontal ? sz.cx : sz.cy;
        const int nCross = bHorizontal ? sz.cy : sz.cx;
        // A child that ends exactly at the limit still fits. With a limit of 100, children of 40
        // by 10, 50 by 20 and 30 by 15 give 40, 90, then 120, so the third starts a new line and
        // the result is 90 by 35.
        if (nLine + nMain > nLimit) {
            // If the very first child is too long, this closes an empty line, which adds nothing
            // to either total.
            nLongest = std::max(nLongest, nLine);
            nCrossSum += nLineCross;
            nLine = nMain;
            nLineCross = nCross;
        } else {
            nLine += nMain;
            nLineCross = std::max(nLineCross, nCross);
        }
    }
    // The last line is still open after the loop, so it is counted here.
    const int nMain = std::max(nLongest, nLine);
    const int nCross = nCrossSum + nLineCross;
    return bHorizontal ? SIZE{nMain, nCross} : SIZE{nCross, nMain};
}

SIZE CXTPMarkupWrapPanel::ArrangeOverride(SIZE szFinal)
{
    const BOOL bHorizontal = GetOrientation() == orientationHorizontal;
    // The final size may differ from the one measured with, so lines can break at other children
    // than before.
    const int nLimit = bHorizontal ? szFinal.cx : szFinal.cy;
    int nLine = 0, nLineCross = 0, nOffset = 0, nStart = 0;
    const int nCount = GetChildCount();
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        const SIZE sz = GetItemSize(pChild);
        const int nMain = bHorizontal ? sz.cx : sz.cy;
        const int nCross = bHorizontal ? sz.cy : sz.cx;
        if (nLine + nMain > nLimit) {
            // The line runs from nStart up to but not including i, the child that did not fit. It
            // can be placed only now, because its thickness depends on all its children.
            ArrangeLine(nOffset, nLineCross, nStart, i);
            nOffset += nLineCross;
            nStart = i;
            nLine = nMain;
            nLineCross = nCross;
        } else {
            nLine += nMain;
            nLineCross = std::max(nLineCross, nCross);
        }
    }
    // No further child closes the last line. Without children the range is empty and nothing is
    // placed.
    ArrangeLine(nOffset, nLineCross, nStart, nCount);
    return szFinal;
}

// Places the children from nStart up to, but not including, nEnd. Each keeps its own length along
// the line but gets the full thickness nCross across it: in a line of thickness 20, a child 10
// high is given a rectangle 20 high.
void CXTPMarkupWrapPanel::ArrangeLine(int nOffset, int nCross, int nStart, int nEnd)
{
    const BOOL bHorizontal = GetOrientation() == orientationHorizontal;
    int nPos = 0;
    for (int i = nStart; i < nEnd; ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        const SIZE sz = GetItemSize(pChild);
        const int nMain = bHorizontal ? sz.cx : sz.cy;
        if (bHorizontal)
            pChild->Arrange(CRect(nPos, nOffset, nPos + nMain, nOffset + nCross));
        else
            pChild->Arrange(CRect(nOffset, nPos, nOffset + nCross, nPos + nMain));
        nPos += nMain;
    }
}
