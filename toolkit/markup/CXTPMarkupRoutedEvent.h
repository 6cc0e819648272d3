#pragma once
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"

// A routed event: a property that never takes a store slot. Metadata flag
// 0x01 makes it bubble up the logical tree; without it only the source
// element's handlers run.
class CXTPMarkupRoutedEvent : public CXTPMarkupDependencyProperty
{
public:
    enum {
        routingDirect = 0,
        routingBubble = 0x01,
    };

    BOOL IsEvent() const override { return TRUE; }

    static CXTPMarkupRoutedEvent* Register(LPCWSTR lpszName, int nRoutingStrategy, CXTPMarkupType* pOwnerType);

    BOOL IsBubbling() const { return (GetFlags() & routingBubble) != 0; }

    BSTR OleGetName();

    DECLARE_DISPATCH_MAP()
};
