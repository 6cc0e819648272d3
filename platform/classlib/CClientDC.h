#pragma once
#include "platform/classlib/CDC.h"

// The client area's DC of a window (the screen's for null), released with the object.
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
