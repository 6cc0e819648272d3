/*
 * Specialises the shared row and column definition for columns by naming its size properties and
 * choosing the direction.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupDefinitionBase.h"

// A grid column: Width, MinWidth and MaxWidth.
class CXTPMarkupColumnDefinition : public CXTPMarkupDefinitionBase
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // TRUE selects the column direction in the shared base.
    CXTPMarkupColumnDefinition() : CXTPMarkupDefinitionBase(TRUE) {}

    static CXTPMarkupDependencyProperty* m_pWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMinWidthProperty;
    static CXTPMarkupDependencyProperty* m_pMaxWidthProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
