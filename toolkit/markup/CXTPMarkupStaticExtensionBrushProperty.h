#pragma once
#include "toolkit/markup/CXTPMarkupStaticExtensionProperty.h"

// A property holding an opaque solid brush of a fixed colour.
class CXTPMarkupStaticExtensionBrushProperty : public CXTPMarkupStaticExtensionProperty
{
public:
    CXTPMarkupStaticExtensionBrushProperty(LPCWSTR lpszName, int nColor);
};
