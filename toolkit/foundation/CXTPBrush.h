#pragma once
#include <windows.h>

#include "platform/classlib/CBrush.h"
#include "toolkit/foundation/CXTPGdiObject.h"

class CBitmap;

// A brush taken from the process brush cache: identical descriptions share
// one GDI brush, deleted when its last user lets go.
class CXTPBrush : public CXTPGdiObject
{
    DECLARE_DYNAMIC(CXTPBrush)
public:
    CXTPBrush() : CXTPGdiObject(&m_brush) {}
    ~CXTPBrush() override;

    BOOL CreateSolidBrush(COLORREF clr);
    // The bitmap must outlive the brush.
    BOOL CreatePatternBrush(CBitmap* pBitmap);

    const void* GetDescriptor() const override;

private:
    BOOL CreateBrushIndirect(const LOGBRUSH& lb);

    CBrush m_brush;
};
