/*
 * Reads the system colour a single time, while constructing, and gives the resulting colour object
 * to the base class.
 */
#include "toolkit/markup/CXTPMarkupSystemColorStaticExtension.h"

#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupSystemColorsStaticExtension.h"

CXTPMarkupSystemColorStaticExtension::CXTPMarkupSystemColorStaticExtension(LPCWSTR lpszName, int nIndex)
    : CXTPMarkupStaticExtensionProperty(lpszName, CreateSystemColorValue(nIndex))
{}
