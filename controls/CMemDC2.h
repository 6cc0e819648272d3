#pragma once
#include <windows.h>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"

// A scope object for flicker-free painting: drawing goes into an off-screen
// bitmap over the buffered area, in the target's own logical coordinates, and
// the destructor copies it to the target in one step. Over a printing target
// no buffer is made: the object borrows the target's handles and draws
// straight to it. The target must outlive the object; the buffer is not
// cleared, so the caller fills the whole area first.
class CMemDC2 : public CDC
{
public:
    // Buffers the target's current clip box.
    explicit CMemDC2(CDC* pDC);
    CMemDC2(CDC* pDC, const RECT* pRect);
    ~CMemDC2() override;

    CMemDC2(const CMemDC2&) = delete;
    CMemDC2& operator=(const CMemDC2&) = delete;

    const CRect& GetBufferedRect() const { return m_rect; }
    BOOL IsBuffering() const { return m_bMemDC; }

private:
    void Init(CDC* pDC, const RECT* pRect);

    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pDC = nullptr;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
};
