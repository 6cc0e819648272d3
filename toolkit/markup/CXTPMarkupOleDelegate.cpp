/*
 * Forwards an event to a named method of one fixed, borrowed automation object; only the method
 * name is owned and freed here.
 */
#include "toolkit/markup/CXTPMarkupOleDelegate.h"

CXTPMarkupOleDelegate::CXTPMarkupOleDelegate(IDispatch* pObject, LPCWSTR lpszMethod)
    : m_pObject(pObject), m_lpszMethod(CopyName(lpszMethod))
{}

CXTPMarkupOleDelegate::~CXTPMarkupOleDelegate()
{
    delete[] m_lpszMethod;
}

void CXTPMarkupOleDelegate::Invoke(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs)
{
    InvokeMethod(m_pObject, m_lpszMethod, pSender, pArgs);
}
