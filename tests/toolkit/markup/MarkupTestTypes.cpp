/*
 * Defines small markup types whose counters and logs let tests see what the object system does.
 * The node registers an inherited and a plain property and counts changes, the base and derived
 * types record the order in which their registration functions run, and the panel logs mouse
 * events and lays children out at fixed rectangles. Nodes and panels take over the caller's
 * reference to an added child and release it when destroyed. The static counters and logs are
 * shared by all instances and are not reset here, so a test has to clear them or compare
 * differences.
 */
#include "tests/toolkit/markup/MarkupTestTypes.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupMouseWheelEventArgs.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

int TestMarkupNode::s_nCallbackChanges = 0;
CXTPMarkupDependencyProperty* TestMarkupNode::m_pLevelProperty = nullptr;
CXTPMarkupDependencyProperty* TestMarkupNode::m_pPlainProperty = nullptr;
// Filled by the registration functions below: the base adds 1 and the derived type adds 2, so base
// before derived reads 1, 2.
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

CXTPMarkupType* const TestMarkupPanel::s_pMarkupType = new CXTPMarkupType(
    L"TestPanel", L"TestMarkupPanel", &MarkupCreateObject<TestMarkupPanel>,
    [] { return CXTPMarkupUIElement::s_pMarkupType; }, nullptr);

CXTPMarkupType* TestMarkupPanel::GetType() const
{
    return s_pMarkupType;
}

// One log for all panels, so the order of events between different panels can be checked; the tag
// in each entry tells which panel it came from.
std::vector<std::wstring> TestMarkupPanel::s_log;

void TestMarkupPanel::OnMouseEnter(CXTPMarkupMouseEventArgs* e)
{
    s_log.push_back(L"enter " + m_strTag);
    CXTPMarkupUIElement::OnMouseEnter(e);
}

void TestMarkupPanel::OnMouseLeave(CXTPMarkupMouseEventArgs* e)
{
    s_log.push_back(L"leave " + m_strTag);
    CXTPMarkupUIElement::OnMouseLeave(e);
}

// Unlike enter and leave, this does not pass the event on to the base class, and it does not mark
// it as handled.
void TestMarkupPanel::OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* /*e*/)
{
    s_log.push_back(L"down " + m_strTag);
}

void TestMarkupPanel::OnMouseWheel(CXTPMarkupMouseWheelEventArgs* e)
{
    s_log.push_back(L"wheel " + m_strTag);
    // The panel logs the wheel either way, but marks it handled just when the test asks for it.
    if (m_bTakesWheel)
        e->SetHandled();
}

TestMarkupPanel::~TestMarkupPanel()
{
    for (CXTPMarkupUIElement* pChild : m_children)
        pChild->Release();
}

// Takes no reference of its own: the caller's passes to the panel, and the destructor releases it.
// The two vectors must grow together, as the same index finds a child and its rectangle.
void TestMarkupPanel::AddChild(CXTPMarkupUIElement* pChild, const RECT& rc)
{
    pChild->SetLogicalParent(this);
    m_children.push_back(pChild);
    m_rects.push_back(rc);
}

CXTPMarkupVisual* TestMarkupPanel::GetVisualChild(int nIndex) const
{
    return m_children[static_cast<size_t>(nIndex)];
}

void TestMarkupPanel::OnRender(CXTPMarkupDrawingContext* pDC)
{
    // Colour -1 means no fill. The rectangle starts at 0, 0 because the panel's position is
    // carried by its visual offset, not by its drawing.
    if (m_clrFill != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(CRect(0, 0, GetRenderSize().cx, GetRenderSize().cy), m_clrFill);
}

void TestMarkupPanel::OnRenderSkipped(CXTPMarkupDrawingContext* pDC)
{
    ++m_nSkipped;
    CXTPMarkupUIElement::OnRenderSkipped(pDC);
}

// Children are offered the size of their fixed rectangles, whatever room the panel has. The panel
// asks for its set content size, cut to the room on each axis: content of 50 x 30 in a room of 40
// x 100 gives 40 x 30.
SIZE TestMarkupPanel::MeasureCore(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    ++m_nMeasures;
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->Measure(pDC, SIZE{m_rects[i].right - m_rects[i].left, m_rects[i].bottom - m_rects[i].top});
    return SIZE{m_szContent.cx < szAvailable.cx ? m_szContent.cx : szAvailable.cx,
                m_szContent.cy < szAvailable.cy ? m_szContent.cy : szAvailable.cy};
}

// A child with the rectangle 10, 20, 60, 50 is measured at 50 x 30, arranged there, and then given
// the offset 10, 20. The final rectangle does not move or resize the children.
void TestMarkupPanel::ArrangeCore(const RECT& rcFinal)
{
    ++m_nArranges;
    CXTPMarkupUIElement::ArrangeCore(rcFinal);
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->Arrange(m_rects[i]);
        m_children[i]->SetVisualOffset(POINT{m_rects[i].left, m_rects[i].top});
    }
}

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
    // Level has the default 5, is inherited and counts its changes through a static callback.
    // Plain has no metadata, so a test can set the two side by side.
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

// Takes over the caller's reference, as the destructor releases the child without an AddRef here.
void TestMarkupNode::AddChild(CXTPMarkupObject* pChild)
{
    pChild->SetLogicalParent(this);
    m_children.push_back(pChild);
}

void TestMarkupNode::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                       CXTPMarkupObject* pNewValue)
{
    // Counts changes of this object in any property, whereas the callback of Level counts over all
    // nodes but for that property alone. The base class is still called, so its own handling is
    // kept.
    ++m_nChanges;
    CXTPMarkupObject::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}
