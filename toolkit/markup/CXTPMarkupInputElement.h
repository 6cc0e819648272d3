#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupMouseEventArgs;
class CXTPMarkupMouseButtonEventArgs;
class CXTPMarkupMouseWheelEventArgs;
class CXTPMarkupQueryCursorEventArgs;
class CXTPMarkupRoutedEvent;
class CXTPMarkupRoutedEventArgs;
class CXTPMarkupVisual;

// An element that takes mouse input. It keeps its context in a field of its
// own, holding one reference on it that goes back at its final release.
// The handler table, triggers and styles come with the routed events and
// styles; here the notifications the context routes and their defaults.
class CXTPMarkupInputElement : public CXTPMarkupObject
{
public:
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
    virtual void ApplyStyle() {}

    // Runs the element's handlers for the event. Handler tables come with
    // the routed-event delegates; until then no handler exists.
    void RaiseEvent(CXTPMarkupRoutedEventArgs* e);

    BOOL IsMouseOver() const;
    CXTPMarkupObject* GetToolTip() const;

    static CXTPMarkupDependencyProperty* m_pCursorProperty;
    static CXTPMarkupDependencyProperty* m_pIsMouseOverProperty;
    static CXTPMarkupDependencyProperty* m_pIsKeyboardFocusedProperty;
    static CXTPMarkupDependencyProperty* m_pIsFocusableProperty;
    static CXTPMarkupDependencyProperty* m_pToolTipProperty;

    static CXTPMarkupRoutedEvent* m_pMouseLeaveEvent;
    static CXTPMarkupRoutedEvent* m_pMouseEnterEvent;
    static CXTPMarkupRoutedEvent* m_pMouseLeftButtonUpEvent;
    static CXTPMarkupRoutedEvent* m_pMouseLeftButtonDownEvent;
    static CXTPMarkupRoutedEvent* m_pMouseRightButtonUpEvent;
    static CXTPMarkupRoutedEvent* m_pMouseRightButtonDownEvent;
    static CXTPMarkupRoutedEvent* m_pMouseMoveEvent;
    static CXTPMarkupRoutedEvent* m_pLostMouseCaptureEvent;

    static void RegisterProperties();

private:
    CXTPMarkupContext* m_pContext = nullptr;
};
