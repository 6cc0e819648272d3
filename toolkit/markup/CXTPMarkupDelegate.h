#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupRoutedEventArgs;

// An event handler: calls a method of a host automation object with the
// sender and the event arguments.
class CXTPMarkupDelegate : public CXTPMarkupObject
{
public:
    virtual void Invoke(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs) = 0;

protected:
    // Calls the named method on pObject with the sender's and the arguments'
    // automation interfaces. An unknown name does nothing; a failing call
    // throws the automation error to the code that raised the event.
    static void InvokeMethod(IDispatch* pObject, LPCWSTR lpszMethod, CXTPMarkupObject* pSender,
                             CXTPMarkupRoutedEventArgs* pArgs);
    // A heap copy the delegate owns.
    static LPWSTR CopyName(LPCWSTR lpszName);
};
