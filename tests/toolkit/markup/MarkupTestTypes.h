#pragma once
#include <string>
#include <vector>

#include "toolkit/markup/CXTPMarkupObject.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

class CXTPMarkupDependencyProperty;

// A node with children of its own and properties registered for the tests:
// "Level" (Int, inherited, default 5, counted by a change callback) and
// "Plain" (Int, no metadata). It records every change it is told of.
class TestMarkupNode : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static void RegisterProperties();

    ~TestMarkupNode() override;

    // Takes over the child's reference.
    void AddChild(CXTPMarkupObject* pChild);
    int GetChildCount() const override { return static_cast<int>(m_children.size()); }
    CXTPMarkupObject* GetChild(int nIndex) const override { return m_children[static_cast<size_t>(nIndex)]; }
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;

    int m_nChanges = 0;
    static int s_nCallbackChanges;
    static CXTPMarkupDependencyProperty* m_pLevelProperty;
    static CXTPMarkupDependencyProperty* m_pPlainProperty;

private:
    std::vector<CXTPMarkupObject*> m_children;
};

// Another type, not derived from the node: it is not told of the node's
// inherited changes, but its own children are.
class TestMarkupOther : public TestMarkupNode
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
};

// Types whose static initialisers record their order.
class TestMarkupBase : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static std::vector<int> s_initOrder;
};

class TestMarkupDerived : public TestMarkupBase
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
    static CXTPMarkupDependencyProperty* m_pNameProperty;
};

// A small container element: children laid out at fixed rectangles of its
// own coordinates, painted and hit in index order. Counts its layout passes.
class TestMarkupPanel : public CXTPMarkupUIElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    ~TestMarkupPanel() override;

    // Takes over the child's reference.
    void AddChild(CXTPMarkupUIElement* pChild, const RECT& rc);
    int GetVisualChildrenCount() const override { return static_cast<int>(m_children.size()); }
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;
    void SetChildRect(int nIndex, const RECT& rc) { m_rects[static_cast<size_t>(nIndex)] = rc; }

    // Mouse notifications, logged as "enter A", "leave B", "down A", "wheel A".
    void OnMouseEnter(CXTPMarkupMouseEventArgs* e) override;
    void OnMouseLeave(CXTPMarkupMouseEventArgs* e) override;
    void OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* e) override;
    void OnMouseWheel(CXTPMarkupMouseWheelEventArgs* e) override;

    // Fills the render area with m_clrFill unless it is -1; counts skips.
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderSkipped(CXTPMarkupDrawingContext* pDC) override;

    static std::vector<std::wstring> s_log;
    COLORREF m_clrFill = static_cast<COLORREF>(-1);
    int m_nSkipped = 0;
    std::wstring m_strTag;
    BOOL m_bTakesWheel = FALSE;
    SIZE m_szContent = {0, 0};
    int m_nMeasures = 0;
    int m_nArranges = 0;

protected:
    SIZE MeasureCore(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    void ArrangeCore(const RECT& rcFinal) override;

private:
    std::vector<CXTPMarkupUIElement*> m_children;
    std::vector<RECT> m_rects;
};
