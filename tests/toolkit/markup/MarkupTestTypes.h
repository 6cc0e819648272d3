#pragma once
#include <vector>

#include "toolkit/markup/CXTPMarkupObject.h"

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
