#pragma once
#include <windows.h>
#include "platform/classlib/CException.h"

// A failure reported by a COM call or raised for a COM caller: carries the
// status code (E_FAIL, E_INVALIDARG, ...).
class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = E_UNEXPECTED) : m_sc(sc) {}

    // The status code that stands for any class-library exception.
    static SCODE Process(const CException* pAnyException);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    SCODE m_sc;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
