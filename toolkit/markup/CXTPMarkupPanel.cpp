/*
 * Implements an element that keeps its children in a collection object and paints an optional
 * background behind them. The collection is created in the constructor and released in the
 * destructor, so the methods between use m_pChildren without a null check. Markup content, child
 * counts and child lookups are all delegated to it. The background lives in the property store
 * instead, and its presence decides both painting and hit testing.
 */
#include "toolkit/markup/CXTPMarkupPanel.h"

#include "platform/classlib/COleException.h"
#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElementCollection.h"
#include "toolkit/markup/MarkupAutomation.h"

CXTPMarkupDependencyProperty* CXTPMarkupPanel::m_pBackgroundProperty = nullptr;

CXTPMarkupType* const CXTPMarkupPanel::s_pMarkupType = new CXTPMarkupType(
    L"Panel", L"CXTPMarkupPanel", &MarkupCreateObject<CXTPMarkupPanel>,
    [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, &CXTPMarkupPanel::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupPanel, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"Background", 500, OleGetBackground)
    DISP_PROPERTY_PUT_ID(L"Background", 500, OleSetBackground)
    DISP_PROPERTY_GET_ID(L"Children", 501, OleGetChildren)
    DISP_PROPERTY_PUT_ID(L"Children", 501, OleSetChildren)
END_DISPATCH_MAP()

void CXTPMarkupPanel::RegisterProperties()
{
    // The null default means a panel has no background until one is set or inherited. This reads
    // s_pMarkupType, so it must run after that pointer has been assigned.
    m_pBackgroundProperty = CXTPMarkupDependencyProperty::Register(
        L"Background", CXTPMarkupBrush::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsRender));
}

CXTPMarkupType* CXTPMarkupPanel::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupPanel::CXTPMarkupPanel() : m_pChildren(new CXTPMarkupUIElementCollection())
{
    // Links the collection into the logical tree, so that lookups going up from it can reach the
    // panel's values.
    m_pChildren->SetLogicalParent(this);
}

CXTPMarkupPanel::~CXTPMarkupPanel()
{
    // Others, such as an automation client, may still hold the collection after this Release, so
    // its pointer back to the dying panel is cleared first.
    m_pChildren->SetLogicalParent(nullptr);
    m_pChildren->Release();
}

CXTPMarkupBrush* CXTPMarkupPanel::GetBackground() const
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, GetValue(m_pBackgroundProperty)));
}

void CXTPMarkupPanel::SetBackground(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pBackgroundProperty, pBrush);
}

void CXTPMarkupPanel::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    m_pChildren->AddContent(pBuilder, pContent);
}

CXTPMarkupUIElement* CXTPMarkupPanel::GetChildElement(int nIndex) const
{
    // The checked cast turns an item of another kind into null, so callers must test the result
    // even for an index within the count.
    return static_cast<CXTPMarkupUIElement*>(
        MarkupDynamicCast(CXTPMarkupUIElement::s_pMarkupType, m_pChildren->GetItem(nIndex)));
}

BOOL CXTPMarkupPanel::HasContent() const
{
    return m_pChildren->GetCount() > 0;
}

int CXTPMarkupPanel::GetVisualChildrenCount() const
{
    return m_pChildren->GetCount();
}

CXTPMarkupVisual* CXTPMarkupPanel::GetVisualChild(int nIndex) const
{
    return static_cast<CXTPMarkupVisual*>(
        MarkupDynamicCast(CXTPMarkupVisual::s_pMarkupType, m_pChildren->GetItem(nIndex)));
}

void CXTPMarkupPanel::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const SIZE sz = GetRenderSize();
    CXTPMarkupBrush* pBackground = GetBackground();
    // An empty area or a missing brush paints nothing. The rectangle is relative to the panel,
    // hence the 0,0 origin.
    if (sz.cx > 0 && sz.cy > 0 && pBackground != nullptr)
        pDC->FillRectangle(CRect(0, 0, sz.cx, sz.cy), pBackground);
}

CXTPMarkupInputElement* CXTPMarkupPanel::HitTestCore(POINT /*point*/) const
{
    // The point is not examined: with a background the panel itself is hit, without one the answer
    // is null. The cast is needed because the method is const but returns a mutable element.
    return GetBackground() != nullptr ? const_cast<CXTPMarkupPanel*>(this) : nullptr;
}

LPDISPATCH CXTPMarkupPanel::OleGetBackground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pBackgroundProperty));
}

void CXTPMarkupPanel::OleSetBackground(LPDISPATCH pBrush)
{
    MarkupAutomation::SetValueDispatch(this, m_pBackgroundProperty, pBrush);
}

LPDISPATCH CXTPMarkupPanel::OleGetChildren()
{
    // TRUE asks for an added reference, which the automation caller releases.
    return m_pChildren->GetIDispatch(TRUE);
}

void CXTPMarkupPanel::OleSetChildren(LPDISPATCH /*pChildren*/)
{
    MarkupAutomation::ThrowReadOnly();
}
