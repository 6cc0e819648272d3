/*
 * Declares the row variant of the definition base, adding its type object and static property
 * pointers but no data of its own per object.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupDefinitionBase.h"

// A grid row: Height, MinHeight and MaxHeight.
class CXTPMarkupRowDefinition : public CXTPMarkupDefinitionBase
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupRowDefinition() : CXTPMarkupDefinitionBase(FALSE) {}

    // Null until RegisterProperties has run.
    static CXTPMarkupDependencyProperty* m_pHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMinHeightProperty;
    static CXTPMarkupDependencyProperty* m_pMaxHeightProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
