/*
 * Forwards each virtual call of the entry-point interface to the matching free DAVMarkup function,
 * so that code which knows only the foundation's base class can parse, measure and render markup.
 * The object keeps no state; contexts and elements pass straight through it under the reference
 * rules of DAVMarkup.h.
 */
#include "toolkit/markup/DAVMarkupEntryPoints.h"

#include "toolkit/markup/DAVMarkup.h"

DAVMarkupEntryPoints& DAVMarkupEntryPoints::Instance()
{
    // Built on the first call and destroyed at exit, so no later static destructor may use the
    // reference.
    static DAVMarkupEntryPoints s_instance;
    return s_instance;
}

CXTPMarkupContext* DAVMarkupEntryPoints::CreateContext(HWND hwndHost, BOOL bDpiAware)
{
    return DAVMarkupCreateContext(hwndHost, bDpiAware);
}

void DAVMarkupEntryPoints::ReleaseContext(CXTPMarkupContext** ppContext)
{
    DAVMarkupReleaseContext(ppContext);
}

void DAVMarkupEntryPoints::SetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText)
{
    DAVMarkupSetDefaultFont(pContext, hFont, clrText);
}

CXTPMarkupUIElement* DAVMarkupEntryPoints::ParseText(CXTPMarkupContext* pContext, LPCWSTR lpszText)
{
    return DAVMarkupParseText(pContext, lpszText);
}

SIZE DAVMarkupEntryPoints::MeasureElement(CXTPMarkupUIElement* pElement, int cxMax, int cyMax)
{
    return DAVMarkupMeasureElement(pElement, cxMax, cyMax);
}

void DAVMarkupEntryPoints::RenderElement(CXTPMarkupUIElement* pElement, HDC hDC, const RECT* pRect)
{
    DAVMarkupRenderElement(pElement, hDC, pRect);
}

void DAVMarkupEntryPoints::ReleaseElement(CXTPMarkupUIElement** ppElement)
{
    DAVMarkupReleaseElement(ppElement);
}
