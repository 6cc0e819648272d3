#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

// The base of the elements around exactly one child (the border). Not a
// markup type of its own: it reports as a framework element.
class CXTPMarkupDecorator : public CXTPMarkupFrameworkElement
{
public:
    CXTPMarkupDecorator() = default;
    ~CXTPMarkupDecorator() override;

    using CXTPMarkupVisual::GetChild;
    // Borrowed, or null.
    CXTPMarkupUIElement* GetChild() const { return m_pChild; }
    // Takes over the reference; the old child is let go.
    void SetChild(CXTPMarkupUIElement* pChild);

    // One UI element; anything else or a second child fails the build.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContent() const override { return m_pChild != nullptr; }
    int GetVisualChildrenCount() const override { return m_pChild != nullptr ? 1 : 0; }
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;

    // The checks of single content shared with the page: the content as a
    // UI element; throws the build errors otherwise.
    static CXTPMarkupUIElement* CheckSingleContent(const CXTPMarkupObject* pOwner, const CXTPMarkupObject* pCurrent,
                                                   CXTPMarkupObject* pContent);

    // Puts pNew (its reference taken over) in the slot of pOwner's one
    // child, letting the old child go.
    static void ReplaceChild(CXTPMarkupObject* pOwner, CXTPMarkupUIElement*& pSlot, CXTPMarkupUIElement* pNew);

private:
    CXTPMarkupUIElement* m_pChild = nullptr;
};
