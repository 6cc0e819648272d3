#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"

class CXTPMarkupBrush;
class CXTPMarkupUIElementCollection;

// The base of the layout panels: a list of child elements and a
// background. Without a background only its children take the mouse.
class CXTPMarkupPanel : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupPanel();
    ~CXTPMarkupPanel() override;

    // Never null.
    CXTPMarkupUIElementCollection* GetChildren() const { return m_pChildren; }
    // The child at nIndex, or null for an empty slot.
    CXTPMarkupUIElement* GetChildElement(int nIndex) const;
    // Borrowed, or null.
    CXTPMarkupBrush* GetBackground() const;
    // Takes over the reference.
    void SetBackground(CXTPMarkupBrush* pBrush);

    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContent() const override;
    int GetVisualChildrenCount() const override;
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    CXTPMarkupInputElement* HitTestCore(POINT point) const override;

    LPDISPATCH OleGetBackground();
    void OleSetBackground(LPDISPATCH pBrush);
    LPDISPATCH OleGetChildren();
    void OleSetChildren(LPDISPATCH pChildren);

    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    CXTPMarkupUIElementCollection* m_pChildren;
};
