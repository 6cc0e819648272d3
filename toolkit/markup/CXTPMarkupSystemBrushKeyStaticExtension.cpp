/*
 * Makes a new brush key for the index and leaves its release to the base.
 */
#include "toolkit/markup/CXTPMarkupSystemBrushKeyStaticExtension.h"

#include "toolkit/markup/CXTPMarkupBrushKey.h"

CXTPMarkupSystemBrushKeyStaticExtension::CXTPMarkupSystemBrushKeyStaticExtension(LPCWSTR lpszName, int nIndex)
    : CXTPMarkupStaticExtensionProperty(lpszName, new CXTPMarkupBrushKey(nIndex))
{}
