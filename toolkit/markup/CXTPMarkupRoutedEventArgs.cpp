/*
 * Lets script handlers read a raised event's details and mark it handled.
 */
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"

#include "toolkit/markup/CXTPMarkupRoutedEvent.h"

BEGIN_DISPATCH_MAP(CXTPMarkupRoutedEventArgs, CXTPMarkupObject)
    DISP_PROPERTY_GET_ID(L"Handled", 100, OleGetHandled)
    DISP_PROPERTY_PUT_ID(L"Handled", 100, OleSetHandled)
    DISP_PROPERTY_GET_ID(L"Event", 101, OleGetEvent)
    DISP_PROPERTY_GET_ID(L"Source", 102, OleGetSource)
END_DISPATCH_MAP()

LPDISPATCH CXTPMarkupRoutedEventArgs::OleGetEvent()
{
    // TRUE asks for an added reference, which the script caller releases.
    return m_pEvent != nullptr ? m_pEvent->GetIDispatch(TRUE) : nullptr;
}

LPDISPATCH CXTPMarkupRoutedEventArgs::OleGetSource()
{
    return m_pSource != nullptr ? m_pSource->GetIDispatch(TRUE) : nullptr;
}

void CXTPMarkupRoutedEventArgs::OleSetHandled(bool bHandled)
{
    // FALSE is ignored, so a script cannot undo an earlier handler's mark; SetHandled in C++ can.
    if (bHandled)
        m_bHandled = TRUE;
}
