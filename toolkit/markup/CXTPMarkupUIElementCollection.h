#pragma once
#include "toolkit/markup/CXTPMarkupCollection.h"

// The children of a panel: UI elements only. A change lays the owning
// element out again. Not a markup type of its own: it reports as a plain
// collection.
class CXTPMarkupUIElementCollection : public CXTPMarkupCollection
{
public:
    CXTPMarkupUIElementCollection();

    // A new enumerator over the items (VT_UNKNOWN).
    VARIANT OleNewEnum();

    DECLARE_DISPATCH_MAP()

protected:
    void OnCollectionChanged() override;
};
