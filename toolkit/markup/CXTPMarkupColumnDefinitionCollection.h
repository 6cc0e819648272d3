/*
 * Narrows the shared definition collection to column definitions; the constructor passes the
 * element type to the base.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupDefinitionCollection.h"

// The column definitions of a grid.
class CXTPMarkupColumnDefinitionCollection : public CXTPMarkupDefinitionCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupColumnDefinitionCollection();
};
