/*
 * Creates the colour key at construction and passes its only reference to the base class.
 */
#include "toolkit/markup/CXTPMarkupSystemColorKeyStaticExtension.h"

#include "toolkit/markup/CXTPMarkupColorKey.h"

CXTPMarkupSystemColorKeyStaticExtension::CXTPMarkupSystemColorKeyStaticExtension(LPCWSTR lpszName, int nIndex)
    : CXTPMarkupStaticExtensionProperty(lpszName, new CXTPMarkupColorKey(nIndex))
{}
