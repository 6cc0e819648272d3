#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupActiveTriggerCollection;
class CXTPMarkupDelegate;
class CXTPMarkupTrigger;
class CXTPMarkupProperties;
class CXTPMarkupStyle;
class CXTPMarkupEventHandlerMap;
class CXTPMarkupMouseEventArgs;
class CXTPMarkupMouseButtonEventArgs;
class CXTPMarkupMouseWheelEventArgs;
class CXTPMarkupQueryCursorEventArgs;
class CXTPMarkupRoutedEvent;
class CXTPMarkupRoutedEventArgs;
class CXTPMarkupVisual;
struct CXTPMarkupPropertyChangedEventArgs;

// An element that takes mouse input. It keeps its context in a field of its
// own, holding one reference on it that goes back at its final release,
// its routed-event handlers, its applied style and the triggers in force.
class CXTPMarkupInputElement : public CXTPMarkupObject
{
public:
    CXTPMarkupInputElement() = default;
    ~CXTPMarkupInputElement() override;

    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupContext* GetMarkupContext() const override { return m_pContext; }
    void SetMarkupContext(CXTPMarkupContext* pContext) override { m_pContext = pContext; }

    virtual void OnMouseLeave(CXTPMarkupMouseEventArgs* e);
    virtual void OnMouseEnter(CXTPMarkupMouseEventArgs* e);
    virtual void OnMouseMove(CXTPMarkupMouseEventArgs* /*e*/) {}
    virtual void OnQueryCursor(CXTPMarkupQueryCursorEventArgs* e);
    virtual void OnMouseLeftButtonUp(CXTPMarkupMouseButtonEventArgs* /*e*/) {}
    virtual void OnMouseRightButtonUp(CXTPMarkupMouseButtonEventArgs* /*e*/) {}
    virtual void OnMouseLeftButtonDown(CXTPMarkupMouseButtonEventArgs* /*e*/) {}
    virtual void OnMouseRightButtonDown(CXTPMarkupMouseButtonEventArgs* /*e*/) {}
    virtual void OnLostMouseCapture(CXTPMarkupMouseEventArgs* /*e*/) {}
    virtual void OnMouseWheel(CXTPMarkupMouseWheelEventArgs* /*e*/) {}
    // The element under the point (parent coordinates); a bare input
    // element is never hit.
    virtual CXTPMarkupInputElement* InputHitTest(POINT /*point*/) const { return nullptr; }
    // The value on the element itself: its own, then what active triggers
    // set, then the applied style's and the type's default style's setters.
    CXTPMarkupObject* LookupValue(CXTPMarkupDependencyProperty* pProperty) const override;
    // Without a style, adopts the implicit style of the element's exact type
    // found in the resources around it; then evaluates every trigger.
    virtual void ApplyStyle();
    // Re-evaluates the triggers after pProperty changed to pNewValue (null
    // for both: all triggers) and tells the properties whose value moved.
    void UpdateTriggers(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pNewValue);
    // Appends to the active list, adding a reference.
    void AddActiveTrigger(CXTPMarkupTrigger* pTrigger);
    // The applied style (sealed), or null.
    CXTPMarkupStyle* GetAppliedStyle() const { return m_pStyleCache; }

    // An event attribute binds the handler the context gives for its text.
    void AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                        CXTPMarkupObject* pValue) override;

    // Takes over the delegate's reference.
    void AddHandler(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate);
    // Direct events run this element's handlers only; bubbling ones run
    // those of each input-element ancestor too, until one marks it handled.
    void RaiseEvent(CXTPMarkupRoutedEventArgs* e);

    BOOL IsMouseOver() const;
    BOOL IsKeyboardFocused() const;
    CXTPMarkupObject* GetToolTip() const;
    // Null when unset.
    LPCWSTR GetName() const;
    void SetName(LPCWSTR lpszName);

    long OleGetCursor();
    void OleSetCursor(long nCursor);
    VARIANT OleGetToolTip();
    void OleSetToolTip(VARIANT* pToolTip);
    bool OleGetIsMouseOver();
    LPDISPATCH OleGetMouseLeaveEvent();
    LPDISPATCH OleGetMouseEnterEvent();
    LPDISPATCH OleGetMouseLeftButtonUpEvent();
    LPDISPATCH OleGetMouseLeftButtonDownEvent();
    LPDISPATCH OleGetMouseRightButtonUpEvent();
    LPDISPATCH OleGetMouseRightButtonDownEvent();
    LPDISPATCH OleGetMouseMoveEvent();
    LPDISPATCH OleGetLostMouseCaptureEvent();
    LPDISPATCH OleFindName(LPCWSTR lpszName);
    BSTR OleGetName();
    void OleSetName(LPCWSTR lpszName);
    void OleCaptureMouse();
    void OleReleaseMouseCapture();

    DECLARE_DISPATCH_MAP()

    static CXTPMarkupDependencyProperty* m_pCursorProperty;
    static CXTPMarkupDependencyProperty* m_pIsMouseOverProperty;
    static CXTPMarkupDependencyProperty* m_pIsKeyboardFocusedProperty;
    static CXTPMarkupDependencyProperty* m_pIsFocusableProperty;
    static CXTPMarkupDependencyProperty* m_pToolTipProperty;
    static CXTPMarkupDependencyProperty* m_pResourcesProperty;
    static CXTPMarkupDependencyProperty* m_pStyleProperty;

    static CXTPMarkupRoutedEvent* m_pMouseLeaveEvent;
    static CXTPMarkupRoutedEvent* m_pMouseEnterEvent;
    static CXTPMarkupRoutedEvent* m_pMouseLeftButtonUpEvent;
    static CXTPMarkupRoutedEvent* m_pMouseLeftButtonDownEvent;
    static CXTPMarkupRoutedEvent* m_pMouseRightButtonUpEvent;
    static CXTPMarkupRoutedEvent* m_pMouseRightButtonDownEvent;
    static CXTPMarkupRoutedEvent* m_pMouseMoveEvent;
    static CXTPMarkupRoutedEvent* m_pLostMouseCaptureEvent;

    static void RegisterProperties();

protected:
    // VT_NULL for null, a copy of a string's text, else the object's
    // dispatch with a reference for the caller.
    static VARIANT MarkupObjectToVariant(CXTPMarkupObject* pObject);

    // The triggers whose condition holds and their setter values; created
    // on the first activation.
    CXTPMarkupActiveTriggerCollection* m_pActiveTriggers = nullptr;
    CXTPMarkupProperties* m_pTriggerProperties = nullptr;
    // Sealed; the Style property's value holds it.
    CXTPMarkupStyle* m_pStyleCache = nullptr;

private:
    static void OnStyleChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs);
    void InvokeHandlers(CXTPMarkupRoutedEventArgs* e);

    CXTPMarkupEventHandlerMap* m_pHandlers = nullptr;
    CXTPMarkupContext* m_pContext = nullptr;
};
