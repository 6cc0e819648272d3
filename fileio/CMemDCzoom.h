#pragma once
#include <windows.h>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CRect.h"

// A memory device context that draws a target rectangle at a zoom factor z
// and copies the result back when it is destroyed. The constructor scales the
// caller's rectangle by z in place (each coordinate truncated) and sets the
// window origin to its top-left, so the caller draws in scaled coordinates.
// The copy back shrinks (or grows) the picture to the rectangle times 1/z:
// with halftoning when z is not 1, a plain block copy at 1, which makes z = 1
// the flicker-free double buffer of owner-drawn windows. A printer target is
// drawn straight into and nothing is copied. The buffer is not cleared; the
// target must outlive the object.
class CMemDCzoom : public CDC
{
public:
    CMemDCzoom(CDC* pDC, LPRECT lpRect, double dZoom);
    ~CMemDCzoom() override;

    CMemDCzoom(const CMemDCzoom&) = delete;
    CMemDCzoom& operator=(const CMemDCzoom&) = delete;

    const CRect& GetScaledRect() const { return m_rect; }
    BOOL IsBuffering() const { return m_bMemDC; }

private:
    CDC* m_pDC = nullptr;
    CBitmap* m_pOldBitmap = nullptr;
    CBitmap m_bitmap;
    CRect m_rect;
    double m_dInvZoom = 1.0;
    BOOL m_bMemDC = FALSE;
};
