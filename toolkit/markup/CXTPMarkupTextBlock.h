#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

class CXTPMarkupCollection;

// The element that shows text as a list of runs. Least form: it holds its
// runs; line breaking, measuring and drawing come with the text elements.
class CXTPMarkupTextBlock : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupTextBlock();
    ~CXTPMarkupTextBlock() override;

    CXTPMarkupCollection* GetInlines() const { return m_pInlines; }
    int GetChildCount() const override { return 1; }
    CXTPMarkupObject* GetChild(int nIndex) const override;

    BOOL HasContent() const override { return TRUE; }
    BOOL KeepsWhitespace() const override { return TRUE; }
    // A string becomes a run holding it; a run is appended.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

private:
    CXTPMarkupCollection* m_pInlines;
};
