#pragma once
#include "toolkit/markup/CXTPMarkupDelegate.h"

class CXTPMarkupDelegateMap;

// A handler named in markup before anyone registered it: calls the method
// of that name on the delegate map's current handler object, when one is set.
class CXTPMarkupOleAutoDelegate : public CXTPMarkupDelegate
{
public:
    CXTPMarkupOleAutoDelegate(CXTPMarkupDelegateMap* pMap, LPCWSTR lpszMethod);
    ~CXTPMarkupOleAutoDelegate() override;

    void Invoke(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs) override;

private:
    CXTPMarkupDelegateMap* m_pMap;
    LPWSTR m_lpszMethod;
};
