#pragma once
#include <windows.h>

class CXTPMarkupContext;
class CXTPMarkupUIElement;

// The entry points through which toolkit controls and themes use markup:
// one context per host, one parsed element per markup text, measured and
// rendered into a device context.

// A new context (one reference, the caller's); with bDpiAware it scales by
// a DPI helper of its own bound to the host window (which may be null).
CXTPMarkupContext* DAVMarkupCreateContext(HWND hwndHost, BOOL bDpiAware);
// Releases one reference and clears the pointer; nothing for null.
void DAVMarkupReleaseContext(CXTPMarkupContext** ppContext);
// The default font from hFont (when not null) and the default text colour
// (when not -1); nothing for a null context.
void DAVMarkupSetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText);
// The root element of the text (a new reference), or null when the context
// or the text is null or the text does not parse.
CXTPMarkupUIElement* DAVMarkupParseText(CXTPMarkupContext* pContext, LPCWSTR lpszText);
// The element's desired size within the limits; (0,0) for null.
SIZE DAVMarkupMeasureElement(CXTPMarkupUIElement* pElement, int cxMax, int cyMax);
// Lays the element out in the rectangle and draws it; nothing when any
// argument is null.
void DAVMarkupRenderElement(CXTPMarkupUIElement* pElement, HDC hDC, const RECT* pRect);
// Releases one reference and clears the pointer; nothing for null.
void DAVMarkupReleaseElement(CXTPMarkupUIElement** ppElement);
// The element's context, or null.
CXTPMarkupContext* DAVMarkupElementContext(CXTPMarkupUIElement* pElement);
// Passes a window message to the element's context with the element as
// root; TRUE (with *pResult where the message has a result) when markup
// consumed it. FALSE for a null element.
BOOL DAVMarkupRelayMessage(CXTPMarkupUIElement* pElement, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
// The same without a root element (the mouse left every element); FALSE
// for a null context.
BOOL DAVMarkupRelayContextMessage(CXTPMarkupContext* pContext, UINT message, WPARAM wParam, LPARAM lParam,
                                  LRESULT* pResult);
BOOL DAVMarkupRelayMessage(CXTPMarkupContext* pContext, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
