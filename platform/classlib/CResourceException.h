#pragma once
#include "platform/classlib/CException.h"

// A system resource (a window, a handle, a kernel object) could not be had.
class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override { return L"A required resource was unavailable."; }
};

[[noreturn]] void AfxThrowResourceException();
