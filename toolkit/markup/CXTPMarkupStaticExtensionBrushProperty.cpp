/*
 * Creates the brush from the colour number and hands it straight to the base property as its
 * value.
 */
#include "toolkit/markup/CXTPMarkupStaticExtensionBrushProperty.h"

#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"

CXTPMarkupStaticExtensionBrushProperty::CXTPMarkupStaticExtensionBrushProperty(LPCWSTR lpszName, int nColor)
    : CXTPMarkupStaticExtensionProperty(lpszName, new CXTPMarkupSolidColorBrush(static_cast<COLORREF>(nColor)))
{}
