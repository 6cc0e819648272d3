#pragma once
#include "toolkit/markup/CXTPMarkupInline.h"

class CXTPMarkupInlineCollection;

// A group of inlines that share the formatting set on the span.
class CXTPMarkupSpan : public CXTPMarkupInline
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupSpan();
    ~CXTPMarkupSpan() override;

    // Never null.
    CXTPMarkupInlineCollection* GetInlines() const { return m_pInlines; }

    int GetChildCount() const override { return 1; }
    CXTPMarkupObject* GetChild(int nIndex) const override;
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContent() const override;
    BOOL KeepsWhitespace() const override { return TRUE; }
    // The first leaf of the first inline; the span itself when empty.
    CXTPMarkupInline* GetFirstLeaf() override;

    LPDISPATCH OleGetInlines();
    void OleSetInlines(LPDISPATCH pInlines);

    DECLARE_DISPATCH_MAP()

private:
    CXTPMarkupInlineCollection* m_pInlines;
};
