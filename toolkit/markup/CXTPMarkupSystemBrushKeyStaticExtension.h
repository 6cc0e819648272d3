#pragma once
#include "toolkit/markup/CXTPMarkupStaticExtensionProperty.h"

// A property holding the brush key of a system colour index.
class CXTPMarkupSystemBrushKeyStaticExtension : public CXTPMarkupStaticExtensionProperty
{
public:
    CXTPMarkupSystemBrushKeyStaticExtension(LPCWSTR lpszName, int nIndex);
};
