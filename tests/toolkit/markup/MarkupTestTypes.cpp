#include "tests/toolkit/markup/MarkupTestTypes.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

int TestMarkupNode::s_nCallbackChanges = 0;
CXTPMarkupDependencyProperty* TestMarkupNode::m_pLevelProperty = nullptr;
CXTPMarkupDependencyProperty* TestMarkupNode::m_pPlainProperty = nullptr;
std::vector<int> TestMarkupBase::s_initOrder;
CXTPMarkupDependencyProperty* TestMarkupDerived::m_pNameProperty = nullptr;

CXTPMarkupType* const TestMarkupNode::s_pMarkupType = new CXTPMarkupType(
    L"TestNode", L"TestMarkupNode", &MarkupCreateObject<TestMarkupNode>, [] { return CXTPMarkupObject::s_pMarkupType; },
    &TestMarkupNode::RegisterProperties);

CXTPMarkupType* const TestMarkupOther::s_pMarkupType = new CXTPMarkupType(
    L"TestOther", L"TestMarkupOther", &MarkupCreateObject<TestMarkupOther>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* const TestMarkupBase::s_pMarkupType = new CXTPMarkupType(
    L"TestBase", L"TestMarkupBase", &MarkupCreateObject<TestMarkupBase>, [] { return CXTPMarkupObject::s_pMarkupType; },
    [] { TestMarkupBase::s_initOrder.push_back(1); });

CXTPMarkupType* const TestMarkupDerived::s_pMarkupType = new CXTPMarkupType(
    L"TestDerived", L"TestMarkupDerived", &MarkupCreateObject<TestMarkupDerived>,
    [] { return TestMarkupBase::s_pMarkupType; },
    [] {
        TestMarkupBase::s_initOrder.push_back(2);
        // A second "Name", nearer than the object's own.
        TestMarkupDerived::m_pNameProperty = CXTPMarkupDependencyProperty::Register(
            L"Name", CXTPMarkupString::s_pMarkupType, TestMarkupDerived::s_pMarkupType);
    });

CXTPMarkupType* TestMarkupNode::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupType* TestMarkupOther::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupType* TestMarkupBase::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupType* TestMarkupDerived::GetType() const
{
    return s_pMarkupType;
}

void TestMarkupNode::RegisterProperties()
{
    m_pLevelProperty = CXTPMarkupDependencyProperty::Register(
        L"Level", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(
            new CXTPMarkupInt(5), [](CXTPMarkupObject*, CXTPMarkupPropertyChangedEventArgs*) { ++s_nCallbackChanges; },
            CXTPMarkupPropertyMetadata::flagInherited));
    m_pPlainProperty = CXTPMarkupDependencyProperty::Register(L"Plain", CXTPMarkupInt::s_pMarkupType, s_pMarkupType);
}

TestMarkupNode::~TestMarkupNode()
{
    for (CXTPMarkupObject* pChild : m_children)
        pChild->Release();
}

void TestMarkupNode::AddChild(CXTPMarkupObject* pChild)
{
    pChild->SetLogicalParent(this);
    m_children.push_back(pChild);
}

void TestMarkupNode::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                       CXTPMarkupObject* pNewValue)
{
    ++m_nChanges;
    CXTPMarkupObject::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}
