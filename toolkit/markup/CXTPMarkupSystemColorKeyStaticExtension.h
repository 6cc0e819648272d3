#pragma once
#include "toolkit/markup/CXTPMarkupStaticExtensionProperty.h"

// A property holding the colour key of a system colour index.
class CXTPMarkupSystemColorKeyStaticExtension : public CXTPMarkupStaticExtensionProperty
{
public:
    CXTPMarkupSystemColorKeyStaticExtension(LPCWSTR lpszName, int nIndex);
};
