#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupRoutedEvent;

// What a raised event carries: the event, its source and whether a
// handler has dealt with it.
class CXTPMarkupRoutedEventArgs : public CXTPMarkupObject
{
public:
    CXTPMarkupRoutedEventArgs(CXTPMarkupRoutedEvent* pEvent = nullptr, CXTPMarkupObject* pSource = nullptr)
        : m_pEvent(pEvent), m_pSource(pSource)
    {}

    CXTPMarkupRoutedEvent* GetEvent() const { return m_pEvent; }
    CXTPMarkupObject* GetSource() const { return m_pSource; }
    BOOL IsHandled() const { return m_bHandled; }
    void SetHandled(BOOL bHandled = TRUE) { m_bHandled = bHandled; }

    bool OleGetHandled() { return m_bHandled != FALSE; }
    // A handled event stays handled.
    void OleSetHandled(bool bHandled);
    LPDISPATCH OleGetEvent();
    LPDISPATCH OleGetSource();

    DECLARE_DISPATCH_MAP()

private:
    CXTPMarkupRoutedEvent* m_pEvent;
    CXTPMarkupObject* m_pSource;
    BOOL m_bHandled = FALSE;
};
