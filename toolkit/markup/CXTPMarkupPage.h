#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

// A plain root around one content element that gets the whole space. The
// page draws nothing and is hit only through its content.
class CXTPMarkupPage : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupPage() = default;
    ~CXTPMarkupPage() override;

    using CXTPMarkupVisual::GetChild;
    // Borrowed, or null.
    CXTPMarkupUIElement* GetChild() const { return m_pContent; }
    // Takes over the reference; the old content is let go.
    void SetChild(CXTPMarkupUIElement* pContent);

    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContent() const override { return m_pContent != nullptr; }
    int GetVisualChildrenCount() const override { return m_pContent != nullptr ? 1 : 0; }
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;
    CXTPMarkupInputElement* HitTestCore(POINT /*point*/) const override { return nullptr; }

    LPDISPATCH OleGetContent();
    void OleSetContent(LPDISPATCH pContent);

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    CXTPMarkupUIElement* m_pContent = nullptr;
};
