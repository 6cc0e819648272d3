#pragma once
#include "toolkit/markup/CXTPMarkupDefinitionCollection.h"

// The row definitions of a grid.
class CXTPMarkupRowDefinitionCollection : public CXTPMarkupDefinitionCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupRowDefinitionCollection();
};
