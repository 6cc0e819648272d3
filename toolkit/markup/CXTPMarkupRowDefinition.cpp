/*
 * Registers the grid row type with the markup system and describes it to automation. The type
 * object carries a factory, a way to reach the base type and RegisterProperties as a callback.
 * That callback fills the static property pointers, which are null until it has run. A change to
 * Height, MinHeight or MaxHeight is reported through OnDefinitionPropertyChanged.
 */
#include "toolkit/markup/CXTPMarkupRowDefinition.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupGridLength.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupRowDefinition::m_pHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRowDefinition::m_pMinHeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRowDefinition::m_pMaxHeightProperty = nullptr;

// The lambda defers reading the base type's pointer until it is called, because C++ fixes no order
// of static initialisation between source files.
CXTPMarkupType* const CXTPMarkupRowDefinition::s_pMarkupType = new CXTPMarkupType(
    L"RowDefinition", L"CXTPMarkupRowDefinition", &MarkupCreateObject<CXTPMarkupRowDefinition>,
    [] { return CXTPMarkupDefinitionBase::s_pMarkupType; }, &CXTPMarkupRowDefinition::RegisterProperties);

// The handlers are not declared in this class: they are inherited, and only the names and ids are
// the row's own.
BEGIN_DISPATCH_MAP(CXTPMarkupRowDefinition, CXTPMarkupDefinitionBase)
    DISP_PROPERTY_GET_ID(L"Height", 200, OleGetSize)
    DISP_PROPERTY_PUT_ID(L"Height", 200, OleSetSize)
    DISP_PROPERTY_GET_ID(L"MinHeight", 201, OleGetMinSize)
    DISP_PROPERTY_PUT_ID(L"MinHeight", 201, OleSetMinSize)
    DISP_PROPERTY_GET_ID(L"MaxHeight", 202, OleGetMaxSize)
    DISP_PROPERTY_PUT_ID(L"MaxHeight", 202, OleSetMaxSize)
    DISP_PROPERTY_GET_ID(L"UnitType", 203, OleGetUnitType)
    DISP_PROPERTY_PUT_ID(L"UnitType", 203, OleSetUnitType)
END_DISPATCH_MAP()

void CXTPMarkupRowDefinition::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    using Property = CXTPMarkupDependencyProperty;
    // A row without a Height gets one star, GridLength(1, unitTypeStar).
    m_pHeightProperty = Property::Register(
        L"Height", CXTPMarkupGridLength::s_pMarkupType, s_pMarkupType,
        new Metadata(new CXTPMarkupGridLength(1, CXTPMarkupGridLength::unitTypeStar), &OnDefinitionPropertyChanged));
    // The null default leaves an unset limit without a value object, so readers must expect null.
    m_pMinHeightProperty =
        Property::Register(L"MinHeight", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                           new Metadata(nullptr, &OnDefinitionPropertyChanged, Metadata::flagVertDpiSensible));
    m_pMaxHeightProperty =
        Property::Register(L"MaxHeight", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                           new Metadata(nullptr, &OnDefinitionPropertyChanged, Metadata::flagVertDpiSensible));
}

CXTPMarkupType* CXTPMarkupRowDefinition::GetType() const
{
    return s_pMarkupType;
}
