/*
 * Offers the markup engine as plain functions for host windows. A host creates a context, parses
 * text into an element with it, measures or renders that element, relays window messages and
 * finally releases both. Null contexts and elements are accepted and lead to an empty result or no
 * action. The drawing context is built anew for each measure or render call and ends with it.
 */
#include "toolkit/markup/DAVMarkup.h"

#include <new>
#include <stdexcept>

#include "platform/classlib/CException.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

CXTPMarkupContext* DAVMarkupCreateContext(HWND hwndHost, BOOL bDpiAware)
{
    return new CXTPMarkupContext(hwndHost, bDpiAware);
}

void DAVMarkupReleaseContext(CXTPMarkupContext** ppContext)
{
    // Either level may be null. The caller's variable is cleared after the release, so a second
    // call with it does nothing.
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
    // GetObject returns the number of bytes written, so a font is used only if the whole LOGFONT
    // was filled; otherwise the context keeps its default font.
    if (hFont != nullptr && ::GetObjectW(hFont, sizeof(lf), &lf) == sizeof(lf))
        pContext->SetDefaultFont(lf);
    // The value -1 means "leave the text colour alone", since every real colour, black included,
    // is a valid setting.
    if (clrText != static_cast<COLORREF>(-1))
        pContext->SetDefaultTextColor(clrText);
}

CXTPMarkupUIElement* DAVMarkupParseText(CXTPMarkupContext* pContext, LPCWSTR lpszText)
{
    if (pContext == nullptr || lpszText == nullptr)
        return nullptr;
    // The builder is handed a failed load too, so that it reports the
    // parser's error.
    // A failed allocation anywhere in the parse or build gives no element.
    try {
        CXTPMarkupParser parser;
        // The end pointer is the terminating zero, which is not part of the text.
        parser.LoadText(lpszText, lpszText + wcslen(lpszText));
        CXTPMarkupBuilder builder(pContext);
        return builder.Build(&parser);
    } catch (CMemoryException* e) {
        // CMemoryException is thrown as a pointer and has to be freed with Delete, unlike the
        // standard exceptions below.
        e->Delete();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    return nullptr;
}

SIZE DAVMarkupMeasureElement(CXTPMarkupUIElement* pElement, int cxMax, int cyMax)
{
    if (pElement == nullptr)
        return SIZE{0, 0};
    // Measuring needs no device context from the caller.
    CXTPMarkupDrawingContext dc(pElement->GetMarkupContext());
    pElement->Measure(&dc, SIZE{cxMax, cyMax});
    return pElement->GetDesiredSize();
}

void DAVMarkupRenderElement(CXTPMarkupUIElement* pElement, HDC hDC, const RECT* pRect)
{
    if (pElement == nullptr || hDC == nullptr || pRect == nullptr)
        return;
    CXTPMarkupDrawingContext dc(pElement->GetMarkupContext(), hDC);
    // The order matters: Arrange works with the sizes found by Measure, and Render draws at the
    // places set by Arrange. The size offered is the rectangle's extent, while Arrange gets its
    // position as well.
    pElement->Measure(&dc, SIZE{pRect->right - pRect->left, pRect->bottom - pRect->top});
    pElement->Arrange(*pRect);
    pElement->Render(&dc);
}

void DAVMarkupReleaseElement(CXTPMarkupUIElement** ppElement)
{
    if (ppElement == nullptr || *ppElement == nullptr)
        return;
    (*ppElement)->Release();
    *ppElement = nullptr;
}

CXTPMarkupContext* DAVMarkupElementContext(CXTPMarkupUIElement* pElement)
{
    return pElement != nullptr ? pElement->GetMarkupContext() : nullptr;
}

BOOL DAVMarkupRelayMessage(CXTPMarkupUIElement* pElement, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Covers a null element and an element without a context in one test; both report the message
    // as not handled.
    CXTPMarkupContext* pContext = DAVMarkupElementContext(pElement);
    if (pContext == nullptr)
        return FALSE;
    return pContext->OnWndMsg(pElement, message, wParam, lParam, pResult);
}

BOOL DAVMarkupRelayContextMessage(CXTPMarkupContext* pContext, UINT message, WPARAM wParam, LPARAM lParam,
                                  LRESULT* pResult)
{
    if (pContext == nullptr)
        return FALSE;
    // The null element marks a message that is relayed for the context as a whole.
    return pContext->OnWndMsg(nullptr, message, wParam, lParam, pResult);
}

// Overload for callers that hold a context instead of an element; a literal null as first argument
// would be ambiguous between the two.
BOOL DAVMarkupRelayMessage(CXTPMarkupContext* pContext, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return DAVMarkupRelayContextMessage(pContext, message, wParam, lParam, pResult);
}
