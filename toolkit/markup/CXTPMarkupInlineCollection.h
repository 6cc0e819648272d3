#pragma once
#include "toolkit/markup/CXTPMarkupCollection.h"

// The inlines of a text block or a span. Markup content is turned into
// inlines: text into a run, a UI element into an inline container. Each
// inline knows its index here.
class CXTPMarkupInlineCollection : public CXTPMarkupCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupInlineCollection();

    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    // A new enumerator over the items (VT_UNKNOWN).
    VARIANT OleNewEnum();

    DECLARE_DISPATCH_MAP()

protected:
    void OnItemAdded(CXTPMarkupObject* pItem, int nIndex) override;
    void OnCollectionChanged() override;
};
