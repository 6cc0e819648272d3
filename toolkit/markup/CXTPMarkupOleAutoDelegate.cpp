/*
 * Forwards an event to a method by name, asking the delegate map for its handler object at each
 * call, so a handler set later is still found.
 */
#include "toolkit/markup/CXTPMarkupOleAutoDelegate.h"

#include "toolkit/markup/CXTPMarkupDelegateMap.h"

CXTPMarkupOleAutoDelegate::CXTPMarkupOleAutoDelegate(CXTPMarkupDelegateMap* pMap, LPCWSTR lpszMethod)
    : m_pMap(pMap), m_lpszMethod(CopyName(lpszMethod))
{}

CXTPMarkupOleAutoDelegate::~CXTPMarkupOleAutoDelegate()
{
    delete[] m_lpszMethod;
}

void CXTPMarkupOleAutoDelegate::Invoke(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs)
{
    if (m_pMap != nullptr)
        InvokeMethod(m_pMap->GetHandler(), m_lpszMethod, pSender, pArgs);
}
