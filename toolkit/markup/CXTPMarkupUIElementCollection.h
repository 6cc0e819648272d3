#pragma once
#include "toolkit/markup/CXTPMarkupCollection.h"

// The children of a panel: UI elements only. A change lays the owning
// element out again.
class CXTPMarkupUIElementCollection : public CXTPMarkupCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupUIElementCollection();

    // A new enumerator over the items (VT_UNKNOWN).
    VARIANT OleNewEnum();

    DECLARE_DISPATCH_MAP()

protected:
    void OnCollectionChanged() override;
};
