#pragma once
#include "toolkit/markup/CXTPMarkupStaticExtensionProperty.h"

// A property holding the opaque colour a system colour index has when it is made.
class CXTPMarkupSystemColorStaticExtension : public CXTPMarkupStaticExtensionProperty
{
public:
    CXTPMarkupSystemColorStaticExtension(LPCWSTR lpszName, int nIndex);
};
