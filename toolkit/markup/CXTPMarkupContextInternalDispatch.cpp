/*
 * Exposes a markup context to automation clients. The dispatch map ties script names and IDs to
 * the Ole methods, which convert arguments where needed, call the context and hand back an
 * interface pointer, a string or a flag. All of them reach the context through Context(), so after
 * Detach() they throw instead of running. Objects made by a call leave with their creation
 * reference, while objects the context goes on using leave with an added one.
 */
#include "toolkit/markup/CXTPMarkupContextInternalDispatch.h"

#include "platform/classlib/COleException.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

// A property's get and put entries share one ID, as 7 and 40 do; ToolTipContext has no put entry,
// so it is read-only. Clients may store the numbers, so an ID must not be reused or changed.
BEGIN_DISPATCH_MAP(CXTPMarkupContextInternalDispatch, CDispatchMapSource)
    DISP_FUNCTION_ID(L"SetMethod", 1, OleSetMethod)
    DISP_FUNCTION_ID(L"CreateObject", 2, OleCreateObject)
    DISP_FUNCTION_ID(L"CreateSolidBrush", 3, OleCreateSolidBrush)
    DISP_FUNCTION_ID(L"CreateThickness", 4, OleCreateThickness)
    DISP_FUNCTION_ID(L"Parse", 5, OleParse)
    DISP_FUNCTION_ID(L"SetHandler", 6, OleSetHandler)
    DISP_PROPERTY_GET_ID(L"EnableGdiPlus", 7, OleGetEnableGdiPlus)
    DISP_PROPERTY_PUT_ID(L"EnableGdiPlus", 7, OleSetEnableGdiPlus)
    DISP_FUNCTION_ID(L"ValidateXML", 8, OleValidateXML)
    DISP_PROPERTY_GET_ID(L"ToolTipContext", 39, OleGetToolTipContext)
    DISP_PROPERTY_GET_ID(L"Icons", 40, OleGetIcons)
    DISP_PROPERTY_PUT_ID(L"Icons", 40, OleSetIcons)
    DISP_FUNCTION_ID(L"FreezeUpdates", 41, OleFreezeUpdates)
    DISP_FUNCTION_ID(L"UnfreezeUpdates", 42, OleUnfreezeUpdates)
END_DISPATCH_MAP()

CXTPMarkupContextInternalDispatch::CXTPMarkupContextInternalDispatch(CXTPMarkupContext* pContext) : m_pContext(pContext)
{
    // Turns on the IDispatch side of the object, without which scripts could not reach the map
    // above.
    EnableAutomation();
}

// Throws an OLE exception rather than returning null, so callers can dereference the result
// without a check.
CXTPMarkupContext* CXTPMarkupContextInternalDispatch::Context() const
{
    if (m_pContext == nullptr)
        AfxThrowOleException(E_UNEXPECTED);
    return m_pContext;
}

void CXTPMarkupContextInternalDispatch::OleSetMethod(LPDISPATCH pObject, LPCWSTR lpszName)
{
    Context()->SetMethod(pObject, lpszName);
}

LPDISPATCH CXTPMarkupContextInternalDispatch::OleCreateObject(LPCWSTR lpszTag)
{
    CXTPMarkupObject* pObject = Context()->CreateMarkupObject(CXTPMarkupType::LookupTag(lpszTag));
    // The creation reference becomes the caller's.
    return pObject != nullptr ? pObject->GetIDispatch(FALSE) : nullptr;
}

LPDISPATCH CXTPMarkupContextInternalDispatch::OleCreateSolidBrush(long nColor)
{
    // The cast holds because the type asked for is the brush's own.
    auto* pBrush = static_cast<CXTPMarkupSolidColorBrush*>(
        Context()->CreateMarkupObject(CXTPMarkupSolidColorBrush::s_pMarkupType));
    if (pBrush == nullptr)
        return nullptr;
    // The brush's own Color member: alpha 255 below 0x1000000.
    pBrush->OleSetColor(nColor);
    return pBrush->GetIDispatch(FALSE);
}

LPDISPATCH CXTPMarkupContextInternalDispatch::OleCreateThickness(long nLeft, long nTop, long nRight, long nBottom)
{
    // Called only for its throw: a thickness needs no context, but a detached object must still
    // refuse the call.
    Context();
    // The creation reference becomes the caller's.
    return (new CXTPMarkupThickness(static_cast<int>(nLeft), static_cast<int>(nTop), static_cast<int>(nRight),
                                    static_cast<int>(nBottom)))
        ->GetIDispatch(FALSE);
}

LPDISPATCH CXTPMarkupContextInternalDispatch::OleParse(LPCWSTR lpszText)
{
    // Null from Parse reaches the script as a null object, not as an exception.
    CXTPMarkupUIElement* pElement = Context()->Parse(lpszText);
    return pElement != nullptr ? pElement->GetIDispatch(FALSE) : nullptr;
}

void CXTPMarkupContextInternalDispatch::OleSetHandler(LPDISPATCH pObject)
{
    Context()->SetHandler(pObject);
}

bool CXTPMarkupContextInternalDispatch::OleGetEnableGdiPlus()
{
    return Context()->IsGdiPlusEnabled() != FALSE;
}

void CXTPMarkupContextInternalDispatch::OleSetEnableGdiPlus(bool bEnable)
{
    Context()->EnableGdiPlus(bEnable ? TRUE : FALSE);
}

BSTR CXTPMarkupContextInternalDispatch::OleValidateXML(LPCWSTR lpszText)
{
    // The text is copied into a BSTR that the caller must free. The copy is made within the full
    // expression, so the buffer of a returned temporary is still alive.
    return ::SysAllocString(Context()->ValidateXML(lpszText).GetString());
}

LPDISPATCH CXTPMarkupContextInternalDispatch::OleGetToolTipContext()
{
    // TRUE adds a reference for the caller to release; with FALSE the caller's release would take
    // away one the context relies on.
    return Context()->GetToolTipContext()->GetIDispatch(TRUE);
}

LPDISPATCH CXTPMarkupContextInternalDispatch::OleGetIcons()
{
    return Context()->GetImageManager()->GetIDispatch(TRUE);
}

void CXTPMarkupContextInternalDispatch::OleSetIcons(LPDISPATCH pIcons)
{
    Context()->SetImageManager(CXTPImageManager::FromDispatch(pIcons));
}

void CXTPMarkupContextInternalDispatch::OleFreezeUpdates()
{
    // No freeze count is kept in this object, so how nested calls behave is up to the context.
    Context()->FreezeUpdates();
}

void CXTPMarkupContextInternalDispatch::OleUnfreezeUpdates()
{
    Context()->UnfreezeUpdates();
}
