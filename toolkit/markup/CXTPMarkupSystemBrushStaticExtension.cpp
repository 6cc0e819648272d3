/*
 * Makes the brush once, at construction, so a later change of the system colours does not alter
 * its colour.
 */
#include "toolkit/markup/CXTPMarkupSystemBrushStaticExtension.h"

#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupSystemColorsStaticExtension.h"

CXTPMarkupSystemBrushStaticExtension::CXTPMarkupSystemBrushStaticExtension(LPCWSTR lpszName, int nIndex)
    : CXTPMarkupStaticExtensionProperty(lpszName, CreateSystemColorBrush(nIndex))
{}
