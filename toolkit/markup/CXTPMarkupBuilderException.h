#pragma once
#include <windows.h>

#include "platform/classlib/CException.h"

// A build failure: one message of at most 255 characters.
class CXTPMarkupBuilderException : public CException
{
    DECLARE_DYNAMIC(CXTPMarkupBuilderException)
public:
    explicit CXTPMarkupBuilderException(LPCWSTR lpszMessage);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

private:
    WCHAR m_szMessage[256];
};
