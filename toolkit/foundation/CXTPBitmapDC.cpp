/*
 * Holds at most one saved selection, so repeated SetBitmap calls still end with the DC's first
 * bitmap selected.
 */
#include "toolkit/foundation/CXTPBitmapDC.h"

CXTPBitmapDC::~CXTPBitmapDC()
{
    RestoreBitmap();
}

void CXTPBitmapDC::SetBitmap(HBITMAP hBitmap)
{
    RestoreBitmap();
    m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
}

void CXTPBitmapDC::RestoreBitmap()
{
    if (m_hOldBitmap != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        m_hOldBitmap = nullptr;
    }
}
