#include "toolkit/markup/DAVMarkup.h"

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

CXTPMarkupContext* DAVMarkupCreateContext(HWND hwndHost, BOOL bDpiAware)
{
    return new CXTPMarkupContext(hwndHost, bDpiAware);
}

void DAVMarkupReleaseContext(CXTPMarkupContext** ppContext)
{
    if (ppContext == nullptr || *ppContext == nullptr)
        return;
    (*ppContext)->Release();
    *ppContext = nullptr;
}

void DAVMarkupSetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText)
{
    if (pContext == nullptr)
        return;
    LOGFONT lf = {};
    if (hFont != nullptr && ::GetObjectW(hFont, sizeof(lf), &lf) == sizeof(lf))
        pContext->SetDefaultFont(lf);
    if (clrText != static_cast<COLORREF>(-1))
        pContext->SetDefaultTextColor(clrText);
}

CXTPMarkupUIElement* DAVMarkupParseText(CXTPMarkupContext* /*pContext*/, LPCWSTR /*lpszText*/)
{
    // No parser yet: nothing parses.
    return nullptr;
}

SIZE DAVMarkupMeasureElement(CXTPMarkupUIElement* /*pElement*/, int /*cxMax*/, int /*cyMax*/)
{
    // Without a parser there are no elements to measure.
    return SIZE{0, 0};
}

void DAVMarkupRenderElement(CXTPMarkupUIElement* /*pElement*/, HDC /*hDC*/, const RECT* /*pRect*/) {}

void DAVMarkupReleaseElement(CXTPMarkupUIElement** ppElement)
{
    if (ppElement == nullptr || *ppElement == nullptr)
        return;
    (*ppElement)->Release();
    *ppElement = nullptr;
}

BOOL DAVMarkupRelayMessage(CXTPMarkupUIElement* /*pElement*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                           LRESULT* /*pResult*/)
{
    // No element reacts to messages yet.
    return FALSE;
}

BOOL DAVMarkupRelayMessage(CXTPMarkupContext* /*pContext*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                           LRESULT* /*pResult*/)
{
    return FALSE;
}
