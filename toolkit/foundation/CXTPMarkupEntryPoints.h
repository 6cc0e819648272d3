#pragma once
#include <windows.h>

class CXTPMarkupContext;
class CXTPMarkupUIElement;

// What the foundation's controls ask of the markup engine, which stands
// above this library: the markup library installs its implementation when
// the program starts the toolkit. Until then no text parses, so callers take
// their plain-text path.
class CXTPMarkupEntryPoints
{
public:
    virtual ~CXTPMarkupEntryPoints() = default;

    // A new context (one reference, the caller's), or null.
    virtual CXTPMarkupContext* CreateContext(HWND hwndHost, BOOL bDpiAware) = 0;
    // Releases one reference and clears the pointer; nothing for null.
    virtual void ReleaseContext(CXTPMarkupContext** ppContext) = 0;
    virtual void SetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText) = 0;
    // The root element of the text (a new reference), or null.
    virtual CXTPMarkupUIElement* ParseText(CXTPMarkupContext* pContext, LPCWSTR lpszText) = 0;
    virtual SIZE MeasureElement(CXTPMarkupUIElement* pElement, int cxMax, int cyMax) = 0;
    virtual void RenderElement(CXTPMarkupUIElement* pElement, HDC hDC, const RECT* pRect) = 0;
    // Releases one reference and clears the pointer; nothing for null.
    virtual void ReleaseElement(CXTPMarkupUIElement** ppElement) = 0;

    // The installed entry points, or those under which nothing parses.
    static CXTPMarkupEntryPoints& Current();
    // Installs pEntryPoints (null: none) and answers the ones it replaces.
    static CXTPMarkupEntryPoints* Install(CXTPMarkupEntryPoints* pEntryPoints);
};
