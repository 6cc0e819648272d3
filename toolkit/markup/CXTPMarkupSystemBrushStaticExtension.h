#pragma once
#include "toolkit/markup/CXTPMarkupStaticExtensionProperty.h"

// A property holding an opaque solid brush of a system colour, read when it is made.
class CXTPMarkupSystemBrushStaticExtension : public CXTPMarkupStaticExtensionProperty
{
public:
    CXTPMarkupSystemBrushStaticExtension(LPCWSTR lpszName, int nIndex);
};
