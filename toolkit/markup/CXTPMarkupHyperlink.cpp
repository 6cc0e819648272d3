/*
 * Gives a text span the look and behaviour of a link. The look comes from a default style built
 * once at registration, with a trigger that swaps the colour under the mouse. The behaviour is a
 * small state machine on m_bPressed: a press sets it, leaving the link clears it, and a release
 * raises the click event only while it is set.
 */
#include "toolkit/markup/CXTPMarkupHyperlink.h"

#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupButtonBase.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupMouseButtonEventArgs.h"
#include "toolkit/markup/CXTPMarkupMouseEventArgs.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupSetterCollection.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupTrigger.h"
#include "toolkit/markup/CXTPMarkupTriggerCollection.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

// Null until RegisterProperties has run; OnClick and OleGetClickEvent read it after that.
CXTPMarkupRoutedEvent* CXTPMarkupHyperlink::m_pClickEvent = nullptr;

CXTPMarkupType* const CXTPMarkupHyperlink::s_pMarkupType =
    new CXTPMarkupType(L"Hyperlink", L"CXTPMarkupHyperlink", &MarkupCreateObject<CXTPMarkupHyperlink>,
                       [] { return CXTPMarkupSpan::s_pMarkupType; }, &CXTPMarkupHyperlink::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupHyperlink, CXTPMarkupSpan)
    DISP_PROPERTY_GET_ID(L"ClickEvent", 800, OleGetClickEvent)
    DISP_PROPERTY_PUT_ID(L"ClickEvent", 800, OleSetClickEvent)
END_DISPATCH_MAP()

namespace {

// The system's hand cursor.
constexpr int kHandCursor = 32649;

} // namespace

void CXTPMarkupHyperlink::RegisterProperties()
{
    // The code below uses static members of these classes, such as the style's triggers property
    // and the button's click event. They must be registered first, or the pointers would still be
    // null.
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupStyle::s_pMarkupType);
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupButtonBase::s_pMarkupType);
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupSolidColorBrush::s_pMarkupType);

    auto* pStyle = new CXTPMarkupStyle();
    CXTPMarkupSetterCollection* pSetters = pStyle->GetSetters();
    pSetters->Add(new CXTPMarkupSetter(m_pTextDecorationsProperty, CXTPMarkupEnum::FromInt(decorationUnderline)));
    pSetters->Add(new CXTPMarkupSetter(m_pForegroundProperty, new CXTPMarkupSolidColorBrush(RGB(0, 0, 255))));
    pSetters->Add(new CXTPMarkupSetter(m_pCursorProperty, new CXTPMarkupInt(kHandCursor)));
    // The trigger's red applies only while the mouse is over the link; the plain setter above
    // supplies the blue otherwise.
    auto* pTrigger = new CXTPMarkupTrigger(m_pIsMouseOverProperty, CXTPMarkupBool::GetTrue());
    pTrigger->GetOrCreateSetters()->Add(
        new CXTPMarkupSetter(m_pForegroundProperty, new CXTPMarkupSolidColorBrush(RGB(255, 0, 0))));
    auto* pTriggers = new CXTPMarkupTriggerCollection();
    pTriggers->Add(pTrigger);
    pStyle->SetValue(CXTPMarkupStyle::m_pTriggersProperty, pTriggers);
    // Set on the type, so all links share this one style object and no instance has to build its
    // own.
    s_pMarkupType->SetDefaultStyle(pStyle);

    // Joins the button's click event instead of registering a separate one. The cast restores the
    // routed event type from what AddOwner returns.
    m_pClickEvent = static_cast<CXTPMarkupRoutedEvent*>(CXTPMarkupButtonBase::m_pClickEvent->AddOwner(s_pMarkupType));
}

CXTPMarkupType* CXTPMarkupHyperlink::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupHyperlink::OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* e)
{
    // Marked as handled because the link claims the press; the click itself waits for the release.
    m_bPressed = TRUE;
    e->SetHandled();
}

void CXTPMarkupHyperlink::OnMouseLeftButtonUp(CXTPMarkupMouseButtonEventArgs* e)
{
    // A release whose press began elsewhere, or whose press was cancelled by leaving, is left
    // unhandled for others to use.
    if (!m_bPressed)
        return;
    // Cleared before OnClick, so a handler that causes further mouse input does not find the old
    // press still pending.
    m_bPressed = FALSE;
    OnClick();
    e->SetHandled();
}

void CXTPMarkupHyperlink::OnMouseLeave(CXTPMarkupMouseEventArgs* e)
{
    // A press that left the link is no click: the release happens elsewhere.
    m_bPressed = FALSE;
    CXTPMarkupSpan::OnMouseLeave(e);
}

void CXTPMarkupHyperlink::OnClick()
{
    auto* pArgs = new CXTPMarkupRoutedEventArgs(m_pClickEvent, this);
    RaiseEvent(pArgs);
    // Drops the reference this method holds from creating the arguments, once the handlers have
    // run.
    pArgs->Release();
}

LPDISPATCH CXTPMarkupHyperlink::OleGetClickEvent()
{
    return MarkupAutomation::GetValueDispatch(m_pClickEvent);
}

void CXTPMarkupHyperlink::OleSetClickEvent(LPDISPATCH /*pEvent*/)
{
    // The event identity is fixed at registration, so a write from automation is refused with an
    // error.
    MarkupAutomation::ThrowReadOnly();
}
