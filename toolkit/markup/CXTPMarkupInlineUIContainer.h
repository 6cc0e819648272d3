#pragma once
#include "toolkit/markup/CXTPMarkupInline.h"

class CXTPMarkupUIElement;

// Any UI element inside a text flow, where it forms a word of its own.
// Its positions are 0 (the element) and 1.
class CXTPMarkupInlineUIContainer : public CXTPMarkupInline
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupInlineUIContainer() = default;
    ~CXTPMarkupInlineUIContainer() override;

    // Borrowed, or null.
    CXTPMarkupUIElement* GetChild() const { return m_pChild; }
    // Takes over the reference; the old child is let go.
    void SetChild(CXTPMarkupUIElement* pChild);

    int GetChildCount() const override { return m_pChild != nullptr ? 1 : 0; }
    CXTPMarkupObject* GetChild(int nIndex) const override;
    BOOL HasContent() const override { return m_pChild != nullptr; }
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    // The child's hit element, else the container.
    CXTPMarkupInputElement* InputHitTest(POINT point) const override;

    CXTPMarkupInline* GetFirstLeaf() override { return this; }
    INT_PTR GetFirstPosition() const override { return m_pChild != nullptr ? 0 : kEndPosition; }
    void GetNextPosition(INT_PTR& nPosition) const override { nPosition = nPosition == 0 ? 1 : kEndPosition; }
    BOOL IsWordBreakPosition(INT_PTR nPosition) const override { return nPosition == 0 || nPosition == 1; }
    void ArrangeInline(const RECT& rc, INT_PTR nFrom, INT_PTR nTo) override;
    SIZE MeasureInline(CXTPMarkupDrawingContext* pDC, INT_PTR nFrom, INT_PTR nTo) override;
    void RenderInline(CXTPMarkupDrawingContext* pDC, const RECT& rc, INT_PTR nFrom, INT_PTR nTo) override;

    LPDISPATCH OleGetChild();
    void OleSetChild(LPDISPATCH pChild);

    DECLARE_DISPATCH_MAP()

private:
    CXTPMarkupUIElement* m_pChild = nullptr;
};
