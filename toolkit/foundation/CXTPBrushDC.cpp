/*
 * Puts the previous brush back before deleting its own, and leaves the DC alone if the brush could
 * not be created.
 */
#include "toolkit/foundation/CXTPBrushDC.h"

CXTPBrushDC::CXTPBrushDC(HDC hDC, COLORREF clr) : m_hDC(hDC)
{
    if (m_brush.CreateSolidBrush(clr))
        m_hOldBrush = ::SelectObject(m_hDC, m_brush.GetSafeHandle());
}

CXTPBrushDC::~CXTPBrushDC()
{
    if (m_hOldBrush != nullptr)
        ::SelectObject(m_hDC, m_hOldBrush);
    m_brush.DeleteObject();
}
