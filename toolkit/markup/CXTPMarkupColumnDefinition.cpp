/*
 * Registers the width properties of a grid column and exposes them to automation. The base class
 * supplies the size accessors and the change callback; this class binds them to the names Width,
 * MinWidth and MaxWidth. The type object is made at load time, and RegisterProperties is handed to
 * it to be run later.
 */
#include "toolkit/markup/CXTPMarkupColumnDefinition.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupGridLength.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

// The null start values are constant initialisation, done before any initialiser that runs code,
// so they cannot wipe out a property registered during start-up.
CXTPMarkupDependencyProperty* CXTPMarkupColumnDefinition::m_pWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupColumnDefinition::m_pMinWidthProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupColumnDefinition::m_pMaxWidthProperty = nullptr;

CXTPMarkupType* const CXTPMarkupColumnDefinition::s_pMarkupType = new CXTPMarkupType(
    L"ColumnDefinition", L"CXTPMarkupColumnDefinition", &MarkupCreateObject<CXTPMarkupColumnDefinition>,
    [] { return CXTPMarkupDefinitionBase::s_pMarkupType; }, &CXTPMarkupColumnDefinition::RegisterProperties);

// The direction-neutral accessors of the base class are published here under column names. A get
// and a put of one property must keep the same id.
BEGIN_DISPATCH_MAP(CXTPMarkupColumnDefinition, CXTPMarkupDefinitionBase)
    DISP_PROPERTY_GET_ID(L"Width", 200, OleGetSize)
    DISP_PROPERTY_PUT_ID(L"Width", 200, OleSetSize)
    DISP_PROPERTY_GET_ID(L"MinWidth", 201, OleGetMinSize)
    DISP_PROPERTY_PUT_ID(L"MinWidth", 201, OleSetMinSize)
    DISP_PROPERTY_GET_ID(L"MaxWidth", 202, OleGetMaxSize)
    DISP_PROPERTY_PUT_ID(L"MaxWidth", 202, OleSetMaxSize)
    DISP_PROPERTY_GET_ID(L"UnitType", 203, OleGetUnitType)
    DISP_PROPERTY_PUT_ID(L"UnitType", 203, OleSetUnitType)
END_DISPATCH_MAP()

void CXTPMarkupColumnDefinition::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    using Property = CXTPMarkupDependencyProperty;
    // A column with no Width gets one star unit. RegisterProperties passes s_pMarkupType as the
    // owner, so it must not run before that pointer is set.
    m_pWidthProperty = Property::Register(
        L"Width", CXTPMarkupGridLength::s_pMarkupType, s_pMarkupType,
        new Metadata(new CXTPMarkupGridLength(1, CXTPMarkupGridLength::unitTypeStar), &OnDefinitionPropertyChanged));
    // MinWidth and MaxWidth have no default object, so an unset limit can be told from 0. Both are
    // flagged for horizontal DPI scaling; Width is not.
    m_pMinWidthProperty =
        Property::Register(L"MinWidth", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                           new Metadata(nullptr, &OnDefinitionPropertyChanged, Metadata::flagHorzDpiSensible));
    m_pMaxWidthProperty =
        Property::Register(L"MaxWidth", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                           new Metadata(nullptr, &OnDefinitionPropertyChanged, Metadata::flagHorzDpiSensible));
}

CXTPMarkupType* CXTPMarkupColumnDefinition::GetType() const
{
    return s_pMarkupType;
}
