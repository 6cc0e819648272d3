#pragma once
#include "imaging/CRotateByShear.h"

// The 32-bit instance: width x height UINT32 pixels row after row on the heap.
class CRotateByShearRGB : public CRotateByShear<UINT32>
{
public:
    explicit CRotateByShearRGB(ProgressCallback progress = nullptr) : CRotateByShear<UINT32>(progress) {}

    UINT32 GetPixel(const UINT32* buffer, SIZE size, int x, int y) const override;
    void SetPixel(UINT32* buffer, SIZE size, int x, int y, UINT32 pixel) const override;
    UINT32* AllocBuffer(SIZE size) const override;
    UINT32* CopyBuffer(const UINT32* buffer, SIZE size) const override;
    void FreeBuffer(UINT32* buffer, SIZE size) const override;
};
