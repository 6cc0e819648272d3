/*
 * Stacks children along one axis in two passes. MeasureOverride asks each child for its size and
 * combines the results; ArrangeOverride later reads the same desired sizes and turns them into
 * rectangles, so measuring has to come first. Both passes read Orientation anew and skip null
 * children, which keeps their totals in step.
 */
#include "toolkit/markup/CXTPMarkupStackPanel.h"

#include <algorithm>
#include <climits>

#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupStackPanel::m_pOrientationProperty = nullptr;

CXTPMarkupType* const CXTPMarkupStackPanel::s_pMarkupType = new CXTPMarkupType(
    L"StackPanel", L"CXTPMarkupStackPanel", &MarkupCreateObject<CXTPMarkupStackPanel>,
    [] { return CXTPMarkupPanel::s_pMarkupType; }, &CXTPMarkupStackPanel::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupStackPanel, CXTPMarkupPanel)
    DISP_PROPERTY_GET_ID(L"Orientation", 600, OleGetOrientation)
    DISP_PROPERTY_PUT_ID(L"Orientation", 600, OleSetOrientation)
END_DISPATCH_MAP()

void CXTPMarkupStackPanel::RegisterProperties()
{
    // Orientation decides which axis is summed, so sizes measured under the old value no longer
    // hold after a change; hence the measure flag.
    m_pOrientationProperty = CXTPMarkupDependencyProperty::Register(
        L"Orientation", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupEnum::FromInt(orientationVertical),
                                       &CXTPMarkupConverter::ConvertOrientation, nullptr,
                                       CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupType* CXTPMarkupStackPanel::GetType() const
{
    return s_pMarkupType;
}

int CXTPMarkupStackPanel::GetOrientation() const
{
    const auto* pValue = static_cast<const CXTPMarkupEnum*>(
        MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(m_pOrientationProperty)));
    // Falls back to vertical, the registered default, when the value is missing or is not an enum.
    // The layout passes treat any number other than orientationVertical as horizontal.
    return pValue != nullptr ? pValue->GetValue() : orientationVertical;
}

void CXTPMarkupStackPanel::SetOrientation(int nOrientation)
{
    SetValue(m_pOrientationProperty, CXTPMarkupEnum::FromInt(nOrientation));
}

SIZE CXTPMarkupStackPanel::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    const BOOL bVertical = GetOrientation() == orientationVertical;
    SIZE szResult = {0, 0};
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        // INT_MAX leaves the stacking axis unbounded, so a child reports its natural length there;
        // the other axis keeps the panel's limit.
        pChild->Measure(pDC, bVertical ? SIZE{szAvailable.cx, INT_MAX} : SIZE{INT_MAX, szAvailable.cy});
        const SIZE sz = pChild->GetDesiredSize();
        if (bVertical) {
            // Lengths add up along the stack and the widest child sets the width: children of
            // 30x10 and 50x20 give 50x30.
            szResult.cy += sz.cy;
            szResult.cx = std::max(szResult.cx, sz.cx);
        } else {
            szResult.cx += sz.cx;
            szResult.cy = std::max(szResult.cy, sz.cy);
        }
    }
    return szResult;
}

SIZE CXTPMarkupStackPanel::ArrangeOverride(SIZE szFinal)
{
    const BOOL bVertical = GetOrientation() == orientationVertical;
    int nOffset = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        const SIZE sz = pChild->GetDesiredSize();
        if (bVertical) {
            // A child is stretched to the panel's width but keeps its own when that is larger.
            // With a final width of 40, children of 30x10 and 50x20 get (0, 0, 40, 10) and (0, 10,
            // 50, 30).
            pChild->Arrange(CRect(0, nOffset, std::max(sz.cx, szFinal.cx), nOffset + sz.cy));
            nOffset += sz.cy;
        } else {
            pChild->Arrange(CRect(nOffset, 0, nOffset + sz.cx, std::max(sz.cy, szFinal.cy)));
            nOffset += sz.cx;
        }
    }
    return szFinal;
}
