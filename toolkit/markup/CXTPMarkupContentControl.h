#pragma once
#include "toolkit/markup/CXTPMarkupControl.h"

// A control that shows one element, its Content; text content becomes a
// text block.
class CXTPMarkupContentControl : public CXTPMarkupControl
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Borrowed, or null.
    CXTPMarkupUIElement* GetContent() const;
    // Takes over the reference.
    void SetContent(CXTPMarkupUIElement* pContent);

    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContent() const override;
    int GetVisualChildrenCount() const override;
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;

    LPDISPATCH OleGetContent();
    void OleSetContent(LPDISPATCH pContent);

    static CXTPMarkupDependencyProperty* m_pContentProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
