/*
 * Gives markup objects mouse state, cursor, tooltip, event handlers, and styles with triggers.
 * Registration fills the shared static property and event pointers, which the methods then use as
 * keys. A property value is looked up in layers: the base class, the setters of active triggers,
 * the element's style, then the default style of its type. UpdateTriggers maintains the trigger
 * layer and reports only values that really changed, while ApplyStyle finds the style and starts
 * the first evaluation. Events go to the handlers stored on the element and, if they bubble, to
 * its logical ancestors. The Ole methods expose all this to automation clients.
 */
#include "toolkit/markup/CXTPMarkupInputElement.h"

#include <utility>
#include <vector>

#include "toolkit/markup/CXTPMarkupActiveTriggerCollection.h"
#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDelegate.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEventHandlerMap.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupProperties.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupQueryCursorEventArgs.h"
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupResourceDictionary.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"
#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupSetterCollection.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupTrigger.h"
#include "toolkit/markup/CXTPMarkupType.h"

// These null values are set at compile time, before any constructor of a static object runs, so
// they cannot wipe out pointers that RegisterProperties stores during startup. Until registration
// has run they are null.
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pCursorProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsMouseOverProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsFocusableProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pToolTipProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pResourcesProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pStyleProperty = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeaveEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseEnterEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseRightButtonUpEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseRightButtonDownEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseMoveEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pLostMouseCaptureEvent = nullptr;

// The last argument is the callback that registers the properties and events. The first is null
// here, where a type such as the inline container passes its markup tag.
CXTPMarkupType* const CXTPMarkupInputElement::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupInputElement", &MarkupCreateObject<CXTPMarkupInputElement>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupInputElement::RegisterProperties);

// A getter and a setter with the same id form one property. Clients may bind to the numbers, so an
// existing id has to keep its meaning. IsMouseOver and the events have no setter and are read-only
// to clients.
BEGIN_DISPATCH_MAP(CXTPMarkupInputElement, CXTPMarkupObject)
    DISP_PROPERTY_GET_ID(L"Cursor", 100, OleGetCursor)
    DISP_PROPERTY_PUT_ID(L"Cursor", 100, OleSetCursor)
    DISP_PROPERTY_GET_ID(L"ToolTip", 101, OleGetToolTip)
    DISP_PROPERTY_PUT_ID(L"ToolTip", 101, OleSetToolTip)
    DISP_PROPERTY_GET_ID(L"IsMouseOver", 102, OleGetIsMouseOver)
    DISP_PROPERTY_GET_ID(L"MouseLeaveEvent", 104, OleGetMouseLeaveEvent)
    DISP_PROPERTY_GET_ID(L"MouseEnterEvent", 105, OleGetMouseEnterEvent)
    DISP_PROPERTY_GET_ID(L"MouseLeftButtonUpEvent", 106, OleGetMouseLeftButtonUpEvent)
    DISP_PROPERTY_GET_ID(L"MouseLeftButtonDownEvent", 107, OleGetMouseLeftButtonDownEvent)
    DISP_PROPERTY_GET_ID(L"MouseRightButtonUpEvent", 108, OleGetMouseRightButtonUpEvent)
    DISP_PROPERTY_GET_ID(L"MouseRightButtonDownEvent", 109, OleGetMouseRightButtonDownEvent)
    DISP_PROPERTY_GET_ID(L"MouseMoveEvent", 110, OleGetMouseMoveEvent)
    DISP_PROPERTY_GET_ID(L"LostMouseCaptureEvent", 111, OleGetLostMouseCaptureEvent)
    DISP_FUNCTION_ID(L"FindName", 112, OleFindName)
    DISP_PROPERTY_GET_ID(L"Name", 113, OleGetName)
    DISP_PROPERTY_PUT_ID(L"Name", 113, OleSetName)
    DISP_FUNCTION_ID(L"CaptureMouse", 114, OleCaptureMouse)
    DISP_FUNCTION_ID(L"ReleaseMouseCapture", 115, OleReleaseMouseCapture)
END_DISPATCH_MAP()

namespace {

// TRUE adds a reference for the automation caller, who has to release it. An event that is not
// registered yet gives null.
LPDISPATCH EventDispatch(CXTPMarkupRoutedEvent* pEvent)
{
    return pEvent != nullptr ? pEvent->GetIDispatch(TRUE) : nullptr;
}

struct CursorName
{
    LPCWSTR lpszName;
    int nCursor;
};

// The numbers are the ids of the predefined Windows cursors, ready for LoadCursorW without a
// module handle. None is 0, which OnQueryCursor treats as a null cursor.
const CursorName g_cursorNames[] = {
    {L"None", 0},        {L"Arrow", 32512},    {L"IBeam", 32513},    {L"Wait", 32514},        {L"Cross", 32515},
    {L"UpArrow", 32516}, {L"SizeNWSE", 32642}, {L"SizeNESW", 32643}, {L"SizeWE", 32644},      {L"SizeNS", 32645},
    {L"SizeAll", 32646}, {L"No", 32648},       {L"Hand", 32649},     {L"AppStarting", 32650},
};

// Converts the text of a Cursor attribute into the integer the property stores. Case does not
// matter, so "hand" and "Hand" both give 32649. Null means that no conversion was possible, either
// because the object is not a string or because the name is not in the table. The result is a new
// object whose reference goes to the caller.
CXTPMarkupObject* ConvertCursor(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pObject,
                                CXTPMarkupDependencyProperty* /*pProperty*/)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    for (const CursorName& entry : g_cursorNames) {
        if (_wcsicmp(entry.lpszName, pString->GetBuffer()) == 0)
            return new CXTPMarkupInt(entry.nCursor);
    }
    return nullptr;
}

} // namespace

void CXTPMarkupInputElement::RegisterProperties()
{
    CXTPMarkupType* pOwner = s_pMarkupType;
    m_pCursorProperty =
        CXTPMarkupDependencyProperty::Register(L"Cursor", CXTPMarkupInt::s_pMarkupType, pOwner,
                                               new CXTPMarkupPropertyMetadata(nullptr, &ConvertCursor, nullptr));
    m_pIsMouseOverProperty =
        CXTPMarkupDependencyProperty::Register(L"IsMouseOver", CXTPMarkupBool::s_pMarkupType, pOwner,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetFalse()));
    // The Resources property is borrowed from the style type, so that type has to be registered
    // first; otherwise the pointer used in the next statement could still be null.
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupStyle::s_pMarkupType);
    m_pResourcesProperty = CXTPMarkupStyle::m_pResourcesProperty->AddOwner(pOwner);
    m_pStyleProperty = CXTPMarkupDependencyProperty::Register(L"Style", CXTPMarkupStyle::s_pMarkupType, pOwner,
                                                              new CXTPMarkupPropertyMetadata(nullptr, &OnStyleChanged));
    // A focus change alters only how the element looks, so the flag asks for drawing and not for a
    // new layout.
    m_pIsKeyboardFocusedProperty = CXTPMarkupDependencyProperty::Register(
        L"IsKeyboardFocused", CXTPMarkupBool::s_pMarkupType, pOwner,
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetFalse(), CXTPMarkupPropertyMetadata::flagAffectsRender));
    m_pIsFocusableProperty =
        CXTPMarkupDependencyProperty::Register(L"IsFocusable", CXTPMarkupBool::s_pMarkupType, pOwner,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetFalse()));
    m_pToolTipProperty = CXTPMarkupDependencyProperty::Register(L"ToolTip", CXTPMarkupObject::s_pMarkupType, pOwner);

    // All eight mouse events are direct: RaiseEvent calls the handlers of the element itself and
    // does not climb to its parents. Making one bubble would also let a handled event stop on its
    // way up.
    m_pMouseLeaveEvent = CXTPMarkupRoutedEvent::Register(L"MouseLeave", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseEnterEvent = CXTPMarkupRoutedEvent::Register(L"MouseEnter", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseLeftButtonUpEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseLeftButtonUp", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseLeftButtonDownEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseLeftButtonDown", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseRightButtonUpEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseRightButtonUp", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseRightButtonDownEvent =
        CXTPMarkupRoutedEvent::Register(L"MouseRightButtonDown", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pMouseMoveEvent = CXTPMarkupRoutedEvent::Register(L"MouseMove", CXTPMarkupRoutedEvent::routingDirect, pOwner);
    m_pLostMouseCaptureEvent =
        CXTPMarkupRoutedEvent::Register(L"LostMouseCapture", CXTPMarkupRoutedEvent::routingDirect, pOwner);
}

CXTPMarkupType* CXTPMarkupInputElement::GetType() const
{
    return s_pMarkupType;
}

// Storing null takes away the value set by OnMouseEnter. The registered default is false, and
// IsMouseOver reads a missing value as false too, so the hover state ends either way.
void CXTPMarkupInputElement::OnMouseLeave(CXTPMarkupMouseEventArgs* /*e*/)
{
    SetValue(m_pIsMouseOverProperty, nullptr);
}

void CXTPMarkupInputElement::OnMouseEnter(CXTPMarkupMouseEventArgs* /*e*/)
{
    SetValue(m_pIsMouseOverProperty, CXTPMarkupBool::GetTrue());
}

// Answers a cursor query from the Cursor property. Without an integer value the arguments stay
// untouched and unhandled, so the query is still open for someone else to answer. With one, the
// query counts as handled even if the cursor is None.
void CXTPMarkupInputElement::OnQueryCursor(CXTPMarkupQueryCursorEventArgs* e)
{
    const auto* pCursor =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(m_pCursorProperty)));
    if (pCursor == nullptr)
        return;
    e->SetHandled();
    // A resource id has 16 bits, so higher bits are dropped before the value is turned into a
    // resource pointer. For example, 32649 stays as it is and loads the hand, while 0 gives a null
    // handle, which shows no cursor.
    const int nCursor = pCursor->GetValue() & 0xFFFF;
    e->m_hCursor = nCursor != 0 ? ::LoadCursorW(nullptr, MAKEINTRESOURCEW(nCursor)) : nullptr;
}

// The handler map belongs to this element alone and is deleted, whereas the two trigger objects
// are reference counted and are released. Each of the three is created on first use and may be
// null.
CXTPMarkupInputElement::~CXTPMarkupInputElement()
{
    delete m_pHandlers;
    if (m_pTriggerProperties != nullptr)
        m_pTriggerProperties->Release();
    if (m_pActiveTriggers != nullptr)
        m_pActiveTriggers->Release();
}

// Runs when the Style property changes and keeps the typed pointer, so that LookupValue need not
// look up Style for every property. Clearing Style empties the cache, and the next ApplyStyle
// searches for an implicit style again. Triggers are not evaluated here; ApplyStyle does that.
void CXTPMarkupInputElement::OnStyleChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs)
{
    auto* pElement =
        static_cast<CXTPMarkupInputElement*>(MarkupDynamicCast(CXTPMarkupInputElement::s_pMarkupType, pObject));
    if (pElement == nullptr)
        return;
    auto* pStyle = static_cast<CXTPMarkupStyle*>(MarkupDynamicCast(CXTPMarkupStyle::s_pMarkupType, pArgs->m_pNewValue));
    // Sealed before it is put to use, in the same way as an implicit style in ApplyStyle.
    if (pStyle != nullptr)
        pStyle->Seal();
    pElement->m_pStyleCache = pStyle;
}

// An explicit style wins, because the resource search runs only while the cache is empty. A style
// found by the search is cached too, so later calls do not search again until OnStyleChanged
// resets the cache. The null arguments stand for no particular property: no active trigger is
// dropped and the style's triggers are evaluated afresh.
void CXTPMarkupInputElement::ApplyStyle()
{
    if (m_pStyleCache == nullptr) {
        // Implicit styles match the exact type only: the type is the key.
        auto* pStyle = static_cast<CXTPMarkupStyle*>(MarkupDynamicCast(
            CXTPMarkupStyle::s_pMarkupType, CXTPMarkupResourceDictionary::FindResource(this, GetType())));
        if (pStyle != nullptr) {
            pStyle->Seal();
            m_pStyleCache = pStyle;
        }
    }
    if (m_pStyleCache != nullptr)
        UpdateTriggers(nullptr, nullptr);
}

void CXTPMarkupInputElement::AddActiveTrigger(CXTPMarkupTrigger* pTrigger)
{
    if (m_pActiveTriggers == nullptr)
        m_pActiveTriggers = new CXTPMarkupActiveTriggerCollection();
    // Evaluating all triggers again must not count one twice.
    if (m_pActiveTriggers->IndexOf(pTrigger) >= 0)
        return;
    // The collection keeps a reference of its own; the duplicate test above has to come first, or
    // an early return would leak it.
    pTrigger->AddRef();
    m_pActiveTriggers->Add(pTrigger);
}

// Brings the trigger layer up to date after pProperty has changed to pNewValue. It works in four
// steps: drop active triggers whose condition no longer holds, let the style activate new ones,
// write the setters of all active triggers again, and report the differences. Notifications wait
// until the end, so listeners see the finished layer and not a state halfway through.
void CXTPMarkupInputElement::UpdateTriggers(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pNewValue)
{
    // The trigger values before this change, first remembered wins; each
    // holds a reference.
    std::vector<std::pair<CXTPMarkupDependencyProperty*, CXTPMarkupObject*>> arrOld;
    // Has to be called before a value is cleared or replaced. The reference keeps the old value
    // alive after the table lets go of it, until the last loop has compared and reported it.
    auto remember = [&](CXTPMarkupDependencyProperty* pSetterProperty) {
        for (const auto& entry : arrOld) {
            if (entry.first == pSetterProperty)
                return;
        }
        CXTPMarkupObject* pOld = m_pTriggerProperties != nullptr ? m_pTriggerProperties->Get(pSetterProperty) : nullptr;
        if (pOld != nullptr)
            pOld->AddRef();
        arrOld.emplace_back(pSetterProperty, pOld);
    };

    BOOL bChanged = FALSE;
    if (m_pActiveTriggers != nullptr && pProperty != nullptr) {
        // Runs backwards because RemoveAt shifts the later entries down; going forwards would skip
        // the trigger after each removed one.
        for (int i = m_pActiveTriggers->GetCount() - 1; i >= 0; --i) {
            CXTPMarkupTrigger* pTrigger = m_pActiveTriggers->GetTrigger(i);
            if (pTrigger->GetTriggerProperty() != pProperty)
                continue;
            const CXTPMarkupObject* pTriggerValue = pTrigger->GetTriggerValue();
            // The condition still holds, so the trigger stays active. A trigger without a value
            // never passes this test and is dropped when its property changes.
            if (pTriggerValue != nullptr && pTriggerValue->IsEqual(pNewValue))
                continue;
            if (const CXTPMarkupSetterCollection* pSetters = pTrigger->GetSetters()) {
                for (int j = 0; j < pSetters->GetCount(); ++j) {
                    CXTPMarkupDependencyProperty* pSetterProperty = pSetters->GetSetter(j)->GetSetterProperty();
                    if (pSetterProperty == nullptr)
                        continue;
                    remember(pSetterProperty);
                    // This may also clear a value that another active trigger sets. The pass over
                    // all active triggers below puts that one back.
                    if (m_pTriggerProperties != nullptr)
                        m_pTriggerProperties->Clear(pSetterProperty);
                }
            }
            m_pActiveTriggers->RemoveAt(i);
            bChanged = TRUE;
        }
    }

    const CXTPMarkupStyle* pStyle = m_pStyleCache;
    // The default style's triggers are used only when the element has no style of its own.
    if (pStyle == nullptr)
        pStyle = static_cast<const CXTPMarkupStyle*>(
            MarkupDynamicCast(CXTPMarkupStyle::s_pMarkupType, GetType()->GetDefaultStyle()));
    if (pStyle != nullptr && CXTPMarkupStyle::ActivateTriggers(this, pStyle, pProperty, pNewValue))
        bChanged = TRUE;

    if (bChanged) {
        if (m_pTriggerProperties == nullptr)
            m_pTriggerProperties = new CXTPMarkupProperties(nullptr);
        // From the first to the last: a later active trigger wins.
        const int nCount = m_pActiveTriggers != nullptr ? m_pActiveTriggers->GetCount() : 0;
        // Suppose trigger A sets a property to 1, a later trigger B sets it to 2, and 2 is stored.
        // A third trigger starts this pass: A differs from 2, so 2 is remembered and 1 is written;
        // then B differs from 1 and writes 2 again. Old and new value are both 2 at the end, so
        // nothing is reported for that property.
        for (int i = 0; i < nCount; ++i) {
            const CXTPMarkupSetterCollection* pSetters = m_pActiveTriggers->GetTrigger(i)->GetSetters();
            for (int j = 0; pSetters != nullptr && j < pSetters->GetCount(); ++j) {
                const CXTPMarkupSetter* pSetter = pSetters->GetSetter(j);
                CXTPMarkupDependencyProperty* pSetterProperty = pSetter->GetSetterProperty();
                CXTPMarkupObject* pValue = pSetter->GetSetterValue();
                if (pSetterProperty == nullptr || pValue == nullptr)
                    continue;
                if (pValue->IsEqual(m_pTriggerProperties->Get(pSetterProperty)))
                    continue;
                remember(pSetterProperty);
                // Set takes over this reference; the setter keeps its own and can be applied
                // again.
                pValue->AddRef();
                m_pTriggerProperties->Set(pSetterProperty, pValue);
            }
        }
    }

    for (const auto& [pChangedProperty, pOld] : arrOld) {
        CXTPMarkupObject* pNow =
            m_pTriggerProperties != nullptr ? m_pTriggerProperties->Get(pChangedProperty) : nullptr;
        // Null means that the trigger layer has no value for the property. Gaining or losing a
        // value counts as a change, and two values are compared by content, not by address.
        const BOOL bDiffers =
            (pOld == nullptr) != (pNow == nullptr) || (pOld != nullptr && pNow != nullptr && !pOld->IsEqual(pNow));
        if (bDiffers) {
            OnPropertyChanged(pChangedProperty, pOld, pNow);
            // Descendants may take an inherited value from this element, so they have to hear of
            // the change too.
            if (pChangedProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited)
                NotifyInheritedChange(pChangedProperty, pOld, pNow);
        }
        if (pOld != nullptr)
            pOld->Release();
    }
}

// The first layer that has a value wins. If a style sets Cursor to Hand and an active trigger sets
// it to Wait, the result is Wait, and it returns to Hand once the trigger is dropped. A value
// found by the base class beats both. Null means that no layer has one.
CXTPMarkupObject* CXTPMarkupInputElement::LookupValue(CXTPMarkupDependencyProperty* pProperty) const
{
    if (CXTPMarkupObject* pValue = CXTPMarkupObject::LookupValue(pProperty))
        return pValue;
    if (m_pTriggerProperties != nullptr) {
        if (CXTPMarkupObject* pValue = m_pTriggerProperties->Get(pProperty))
            return pValue;
    }
    if (CXTPMarkupObject* pValue = CXTPMarkupStyle::GetStyleValue(m_pStyleCache, pProperty))
        return pValue;
    const CXTPMarkupType* pType = GetType();
    if (pType == nullptr)
        return nullptr;
    return CXTPMarkupStyle::GetStyleValue(dynamic_cast<const CXTPMarkupStyle*>(pType->GetDefaultStyle()), pProperty);
}

// Lets markup attach event handlers with attribute syntax. For an event, the value is the name of
// a delegate registered in the markup context; other properties, and null, go to the base class. A
// missing context, a value that is not text and an unknown name all end in an error.
void CXTPMarkupInputElement::AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                            CXTPMarkupObject* pValue)
{
    if (pProperty == nullptr || !pProperty->IsEvent()) {
        CXTPMarkupObject::AssignProperty(pBuilder, pProperty, pValue);
        return;
    }
    if (m_pContext == nullptr)
        CXTPMarkupBuilder::ThrowError(L"Markup Context is NULL");
    const auto* pName =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pValue));
    LPCWSTR lpszName = pName != nullptr ? pName->GetBuffer() : L"";
    CXTPMarkupDelegate* pDelegate = pName != nullptr ? m_pContext->GetDelegate(lpszName) : nullptr;
    if (pDelegate == nullptr)
        CXTPMarkupBuilder::ThrowError(L"'%ls' delegate not found", lpszName);
    // The context keeps its own reference to the delegate, so the handler map needs another.
    pDelegate->AddRef();
    AddHandler(static_cast<CXTPMarkupRoutedEvent*>(pProperty), pDelegate);
}

void CXTPMarkupInputElement::AddHandler(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate)
{
    // Created with the first handler, so elements without handlers carry no map.
    if (m_pHandlers == nullptr)
        m_pHandlers = new CXTPMarkupEventHandlerMap();
    m_pHandlers->Add(pEvent, pDelegate);
}

void CXTPMarkupInputElement::InvokeHandlers(CXTPMarkupRoutedEventArgs* e)
{
    if (m_pHandlers != nullptr)
        m_pHandlers->Raise(this, e);
}

// A direct event calls only this element's handlers. A bubbling one climbs the logical parents,
// starting here, and stops after the first element that leaves it handled. Parents that are not
// input elements are passed over without breaking the chain. Arguments without an event are
// ignored.
void CXTPMarkupInputElement::RaiseEvent(CXTPMarkupRoutedEventArgs* e)
{
    if (e == nullptr || e->GetEvent() == nullptr)
        return;
    if (!e->GetEvent()->IsBubbling()) {
        InvokeHandlers(e);
        return;
    }
    for (CXTPMarkupObject* p = this; p != nullptr; p = p->GetLogicalParent()) {
        if (!p->IsMarkupKindOf(s_pMarkupType))
            continue;
        static_cast<CXTPMarkupInputElement*>(p)->InvokeHandlers(e);
        if (e->IsHandled())
            return;
    }
}

BOOL CXTPMarkupInputElement::IsMouseOver() const
{
    const auto* pValue = static_cast<const CXTPMarkupBool*>(
        MarkupDynamicCast(CXTPMarkupBool::s_pMarkupType, GetValue(m_pIsMouseOverProperty)));
    return pValue != nullptr && pValue->GetValue();
}

BOOL CXTPMarkupInputElement::IsKeyboardFocused() const
{
    const auto* pValue = static_cast<const CXTPMarkupBool*>(
        MarkupDynamicCast(CXTPMarkupBool::s_pMarkupType, GetValue(m_pIsKeyboardFocusedProperty)));
    return pValue != nullptr && pValue->GetValue();
}

CXTPMarkupObject* CXTPMarkupInputElement::GetToolTip() const
{
    return GetValue(m_pToolTipProperty);
}

// The text belongs to the stored string object, so the pointer is good only as long as that value
// stays in place. Null means that the element has no name.
LPCWSTR CXTPMarkupInputElement::GetName() const
{
    const auto* pName = static_cast<const CXTPMarkupString*>(
        MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, GetValue(m_pNameProperty)));
    return pName != nullptr ? pName->GetBuffer() : nullptr;
}

// Null removes the name, unlike OleSetName, which stores an empty text for null.
void CXTPMarkupInputElement::SetName(LPCWSTR lpszName)
{
    SetValue(m_pNameProperty, lpszName != nullptr ? new CXTPMarkupString(lpszName) : nullptr);
}

long CXTPMarkupInputElement::OleGetCursor()
{
    const auto* pCursor =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(m_pCursorProperty)));
    return pCursor != nullptr ? pCursor->GetValue() : 0;
}

void CXTPMarkupInputElement::OleSetCursor(long nCursor)
{
    SetValue(m_pCursorProperty, new CXTPMarkupInt(static_cast<int>(nCursor)));
}

// Packs an object for automation, and the caller has to clear the result. Null becomes VT_NULL, a
// string is copied into a new BSTR, and any other object is passed as a dispatch pointer with a
// reference added.
VARIANT CXTPMarkupInputElement::MarkupObjectToVariant(CXTPMarkupObject* pObject)
{
    VARIANT result;
    ::VariantInit(&result);
    if (pObject == nullptr) {
        result.vt = VT_NULL;
    } else if (pObject->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        result.vt = VT_BSTR;
        result.bstrVal = ::SysAllocString(static_cast<CXTPMarkupString*>(pObject)->GetBuffer());
    } else {
        result.vt = VT_DISPATCH;
        result.pdispVal = pObject->GetIDispatch(TRUE);
    }
    return result;
}

VARIANT CXTPMarkupInputElement::OleGetToolTip()
{
    return MarkupObjectToVariant(GetToolTip());
}

void CXTPMarkupInputElement::OleSetToolTip(VARIANT* pToolTip)
{
    // Only a text becomes a tooltip; other values are ignored.
    if (pToolTip != nullptr && pToolTip->vt == VT_BSTR)
        SetValue(m_pToolTipProperty, new CXTPMarkupString(pToolTip->bstrVal != nullptr ? pToolTip->bstrVal : L""));
}

bool CXTPMarkupInputElement::OleGetIsMouseOver()
{
    return IsMouseOver() != FALSE;
}

LPDISPATCH CXTPMarkupInputElement::OleGetMouseLeaveEvent()
{
    return EventDispatch(m_pMouseLeaveEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleGetMouseEnterEvent()
{
    return EventDispatch(m_pMouseEnterEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleGetMouseLeftButtonUpEvent()
{
    return EventDispatch(m_pMouseLeftButtonUpEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleGetMouseLeftButtonDownEvent()
{
    return EventDispatch(m_pMouseLeftButtonDownEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleGetMouseRightButtonUpEvent()
{
    return EventDispatch(m_pMouseRightButtonUpEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleGetMouseRightButtonDownEvent()
{
    return EventDispatch(m_pMouseRightButtonDownEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleGetMouseMoveEvent()
{
    return EventDispatch(m_pMouseMoveEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleGetLostMouseCaptureEvent()
{
    return EventDispatch(m_pLostMouseCaptureEvent);
}

LPDISPATCH CXTPMarkupInputElement::OleFindName(LPCWSTR lpszName)
{
    CXTPMarkupObject* pFound = FindName(lpszName);
    // The added reference belongs to the automation caller; a name that is not found gives null.
    return pFound != nullptr ? pFound->GetIDispatch(TRUE) : nullptr;
}

BSTR CXTPMarkupInputElement::OleGetName()
{
    LPCWSTR lpszName = GetName();
    // The caller frees the copy. An element without a name returns a null BSTR, which clients read
    // as an empty string.
    return lpszName != nullptr ? ::SysAllocString(lpszName) : nullptr;
}

void CXTPMarkupInputElement::OleSetName(LPCWSTR lpszName)
{
    SetValue(m_pNameProperty, new CXTPMarkupString(lpszName != nullptr ? lpszName : L""));
}

// The context keeps track of the capture, so an element outside any context ignores the call.
void CXTPMarkupInputElement::OleCaptureMouse()
{
    if (m_pContext != nullptr)
        m_pContext->CaptureMouse(this);
}

void CXTPMarkupInputElement::OleReleaseMouseCapture()
{
    // The context is not told which element asks, so this is a request to end the capture as a
    // whole.
    if (m_pContext != nullptr)
        m_pContext->ReleaseMouseCapture();
}
