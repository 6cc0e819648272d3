#pragma once
#include "platform/classlib/CMapPtrToPtr.h"

class CXTPMarkupDelegate;
class CXTPMarkupObject;
class CXTPMarkupRoutedEvent;
class CXTPMarkupRoutedEventArgs;

// An element's handlers: for each routed event its delegates in the order
// added, one reference per entry (the same delegate may appear twice).
class CXTPMarkupEventHandlerMap
{
public:
    CXTPMarkupEventHandlerMap() = default;
    ~CXTPMarkupEventHandlerMap();

    CXTPMarkupEventHandlerMap(const CXTPMarkupEventHandlerMap&) = delete;
    CXTPMarkupEventHandlerMap& operator=(const CXTPMarkupEventHandlerMap&) = delete;

    // Takes over the caller's reference.
    void Add(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate);
    int GetCount(CXTPMarkupRoutedEvent* pEvent) const;
    // Runs every handler of the arguments' event; handled does not stop
    // the handlers of one element.
    void Raise(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs);

private:
    CMapPtrToPtr m_map;
};
