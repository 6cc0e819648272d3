#pragma once
#include "toolkit/markup/CXTPMarkupDelegate.h"

// A handler bound to a method of a given host object. The host keeps its
// object alive while the context lives, so no reference is held.
class CXTPMarkupOleDelegate : public CXTPMarkupDelegate
{
public:
    CXTPMarkupOleDelegate(IDispatch* pObject, LPCWSTR lpszMethod);
    ~CXTPMarkupOleDelegate() override;

    void Invoke(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs) override;

private:
    IDispatch* m_pObject;
    LPWSTR m_lpszMethod;
};
