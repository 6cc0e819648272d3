#pragma once
#include "platform/classlib/CDC.h"

// BeginPaint for the lifetime of the object, EndPaint when it ends.
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

protected:
    HWND m_hWnd;
};
