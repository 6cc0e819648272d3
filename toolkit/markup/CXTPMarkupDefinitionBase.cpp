/*
 * Gives grid columns and rows one shared implementation. The getters choose between the column's
 * and the row's dependency property by m_bIsColumn, read the stored value and substitute a default
 * when there is none. The automation setters write new value objects to the same properties. A
 * change to a definition finds its way up through the collection to the grid, which then measures
 * again.
 */
#include "toolkit/markup/CXTPMarkupDefinitionBase.h"

#include <climits>

#include "toolkit/markup/CXTPMarkupColumnDefinition.h"
#include "toolkit/markup/CXTPMarkupGrid.h"
#include "toolkit/markup/CXTPMarkupGridLength.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupRowDefinition.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupDefinitionBase::s_pMarkupType = new CXTPMarkupType(
    L"DefinitionBase", L"CXTPMarkupDefinitionBase", &MarkupCreateObject<CXTPMarkupDefinitionBase>,
    [] { return CXTPMarkupFrameworkContentElement::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupDefinitionBase::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupDependencyProperty* CXTPMarkupDefinitionBase::GetSizeProperty() const
{
    return m_bIsColumn ? CXTPMarkupColumnDefinition::m_pWidthProperty : CXTPMarkupRowDefinition::m_pHeightProperty;
}

CXTPMarkupDependencyProperty* CXTPMarkupDefinitionBase::GetMinProperty() const
{
    return m_bIsColumn ? CXTPMarkupColumnDefinition::m_pMinWidthProperty
                       : CXTPMarkupRowDefinition::m_pMinHeightProperty;
}

CXTPMarkupDependencyProperty* CXTPMarkupDefinitionBase::GetMaxProperty() const
{
    return m_bIsColumn ? CXTPMarkupColumnDefinition::m_pMaxWidthProperty
                       : CXTPMarkupRowDefinition::m_pMaxHeightProperty;
}

const CXTPMarkupGridLength* CXTPMarkupDefinitionBase::GetUserSize() const
{
    // One shared object serves every definition without a size, so the returned pointer is
    // borrowed and must not be released by the caller.
    static const CXTPMarkupGridLength s_oneStar(1, CXTPMarkupGridLength::unitTypeStar);
    const auto* pLength = static_cast<const CXTPMarkupGridLength*>(
        MarkupDynamicCast(CXTPMarkupGridLength::s_pMarkupType, GetValue(GetSizeProperty())));
    return pLength != nullptr ? pLength : &s_oneStar;
}

// nUnset is returned when the property has no value or the cast to an integer object yields null.
int CXTPMarkupDefinitionBase::GetIntValue(CXTPMarkupDependencyProperty* pProperty, int nUnset) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : nUnset;
}

int CXTPMarkupDefinitionBase::GetUserMinSize() const
{
    return GetIntValue(GetMinProperty(), 0);
}

int CXTPMarkupDefinitionBase::GetUserMaxSize() const
{
    return GetIntValue(GetMaxProperty(), INT_MAX);
}

BOOL CXTPMarkupDefinitionBase::IsUserMaxSet() const
{
    // Tells an unset maximum from one explicitly set to INT_MAX, which GetUserMaxSize reports
    // alike.
    return GetValue(GetMaxProperty()) != nullptr;
}

double CXTPMarkupDefinitionBase::GetPreferredSize() const
{
    // With a minimum of 20 and a measure size of 50, a pixel or star definition gives 50 and an
    // Auto one gives 20. With a measure size of 10 each of them gives 20.
    return m_nSizeType != sizeTypeAuto && m_dMeasureSize > m_nMinSize ? m_dMeasureSize : m_nMinSize;
}

void CXTPMarkupDefinitionBase::OnDefinitionPropertyChanged(CXTPMarkupObject* pObject,
                                                           CXTPMarkupPropertyChangedEventArgs* /*pArgs*/)
{
    // The grid is two steps up: the definition's parent is the collection, and the collection's
    // parent is the grid. A definition that isn't in a grid yet has nothing to measure again.
    CXTPMarkupObject* pCollection = pObject->GetLogicalParent();
    auto* pGrid = static_cast<CXTPMarkupGrid*>(MarkupDynamicCast(
        CXTPMarkupGrid::s_pMarkupType, pCollection != nullptr ? pCollection->GetLogicalParent() : nullptr));
    if (pGrid != nullptr)
        pGrid->InvalidateMeasure();
}

long CXTPMarkupDefinitionBase::OleGetSize()
{
    // The conversion drops a fraction, so a size of 1.5 would be reported as 1. The unit has to be
    // asked for separately.
    return static_cast<long>(GetUserSize()->GetValue());
}

void CXTPMarkupDefinitionBase::OleSetSize(long nValue)
{
    // Writing a size also makes the unit pixels, whatever it was. A caller that wants another unit
    // must set the unit after the size.
    SetValue(GetSizeProperty(), new CXTPMarkupGridLength(nValue, CXTPMarkupGridLength::unitTypePixel));
}

void CXTPMarkupDefinitionBase::OleSetMinSize(long nValue)
{
    SetValue(GetMinProperty(), new CXTPMarkupInt(static_cast<int>(nValue)));
}

void CXTPMarkupDefinitionBase::OleSetMaxSize(long nValue)
{
    SetValue(GetMaxProperty(), new CXTPMarkupInt(static_cast<int>(nValue)));
}

long CXTPMarkupDefinitionBase::OleGetUnitType()
{
    return GetUserSize()->GetUnitType();
}

void CXTPMarkupDefinitionBase::OleSetUnitType(long nUnitType)
{
    // The number is read before the property is replaced and carried over unconverted. An unset
    // size counts as one star, so switching it to pixels gives 1 pixel.
    const int nValue = static_cast<int>(GetUserSize()->GetValue());
    SetValue(GetSizeProperty(), new CXTPMarkupGridLength(nValue, static_cast<int>(nUnitType)));
}
