/*
 * Supplies what concrete event handlers share: a late-bound call by method name through IDispatch,
 * and a heap copy of a name. The name is resolved anew on each call, so a method the object gains
 * later is found.
 */
#include "toolkit/markup/CXTPMarkupDelegate.h"

#include <cwchar>

#include "platform/classlib/COleException.h"
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"

void CXTPMarkupDelegate::InvokeMethod(IDispatch* pObject, LPCWSTR lpszMethod, CXTPMarkupObject* pSender,
                                      CXTPMarkupRoutedEventArgs* pArgs)
{
    if (pObject == nullptr || lpszMethod == nullptr)
        return;
    LPOLESTR lpszName = const_cast<LPOLESTR>(lpszMethod);
    DISPID dispid = DISPID_UNKNOWN;
    if (FAILED(pObject->GetIDsOfNames(IID_NULL, &lpszName, 1, LOCALE_SYSTEM_DEFAULT, &dispid)))
        return;
    // DISPPARAMS hold the arguments last first.
    VARIANT args[2];
    // The variants are never cleared, so this method releases neither interface after the call.
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = pSender != nullptr ? pSender->GetIDispatch(FALSE) : nullptr;
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = pArgs != nullptr ? pArgs->GetIDispatch(FALSE) : nullptr;
    DISPPARAMS params = {args, nullptr, 2, 0};
    // No result or exception details are requested: a handler's return value is dropped, and a
    // failure is known by its HRESULT alone.
    const HRESULT hr =
        pObject->Invoke(dispid, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

LPWSTR CXTPMarkupDelegate::CopyName(LPCWSTR lpszName)
{
    if (lpszName == nullptr)
        return nullptr;
    const size_t nLength = wcslen(lpszName);
    // The extra element holds the terminator, which wmemcpy copies along. The copy must be freed
    // with delete[].
    auto* lpszCopy = new WCHAR[nLength + 1];
    wmemcpy(lpszCopy, lpszName, nLength + 1);
    return lpszCopy;
}
