#pragma once
#include <windows.h>

#include "platform/classlib/CPen.h"

class CDC;

// A pen that lives for one scope: made and selected into a device context at
// once; when the scope ends the stock black pen is selected and the pen is
// deleted, so no pen of ours stays selected in a context after it is gone.
class CSmartPen
{
public:
    CSmartPen(CDC* pDC, int nStyle, int nWidth, COLORREF crColor);
    ~CSmartPen();

    CSmartPen(const CSmartPen&) = delete;
    CSmartPen& operator=(const CSmartPen&) = delete;

    CPen* GetPen() { return &m_pen; }
    CPen* GetReplacedPen() const { return m_pOldPen; }

private:
    CPen m_pen;
    CDC* m_pDC = nullptr;
    CPen* m_pOldPen = nullptr;
};
