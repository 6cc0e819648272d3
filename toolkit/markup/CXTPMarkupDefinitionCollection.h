#pragma once
#include "toolkit/markup/CXTPMarkupCollection.h"

class CXTPMarkupDefinitionBase;

// The column or row definitions of a grid.
class CXTPMarkupDefinitionCollection : public CXTPMarkupCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupDefinitionCollection(CXTPMarkupType* pElementType = nullptr);

    CXTPMarkupDefinitionBase* GetDefinition(int nIndex) const;

    VARIANT OleNewEnum();

    DECLARE_DISPATCH_MAP()

protected:
    // The grid measures again.
    void OnCollectionChanged() override;
};
