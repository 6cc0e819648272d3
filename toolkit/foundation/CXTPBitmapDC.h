#pragma once
#include <windows.h>
#include "platform/classlib/CDC.h"

// A DC supplied by the caller (created or attached after construction) that
// remembers one bitmap selection and puts it back when it ends.
class CXTPBitmapDC : public CDC
{
public:
    CXTPBitmapDC() = default;
    ~CXTPBitmapDC() override;

    // Restores the previous selection first, then selects hBitmap.
    void SetBitmap(HBITMAP hBitmap);
    void RestoreBitmap();

private:
    HGDIOBJ m_hOldBitmap = nullptr;
};
