/*
 * Creates routed events through the registration that dependency properties share, and gives
 * scripts an event's name.
 */
#include "toolkit/markup/CXTPMarkupRoutedEvent.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"

BEGIN_DISPATCH_MAP(CXTPMarkupRoutedEvent, CXTPMarkupDependencyProperty)
    DISP_PROPERTY_GET_ID(L"Name", 100, OleGetName)
END_DISPATCH_MAP()

CXTPMarkupRoutedEvent* CXTPMarkupRoutedEvent::Register(LPCWSTR lpszName, int nRoutingStrategy,
                                                       CXTPMarkupType* pOwnerType)
{
    auto* pEvent = new CXTPMarkupRoutedEvent();
    RegisterCommon(pEvent, lpszName, CXTPMarkupString::s_pMarkupType, pOwnerType, FALSE);
    // The strategy is stored as the metadata flags, which IsBubbling tests. Direct is 0 and so
    // needs no metadata.
    if (nRoutingStrategy != 0)
        pEvent->SetMetadata(new CXTPMarkupPropertyMetadata(nullptr, static_cast<DWORD>(nRoutingStrategy)));
    return pEvent;
}

BSTR CXTPMarkupRoutedEvent::OleGetName()
{
    // The caller owns the string and must free it with SysFreeString.
    return ::SysAllocString(GetName());
}
