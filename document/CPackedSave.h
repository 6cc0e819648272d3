#pragma once
#include "core/CAppServices.h"

// Packed bitmaps for the project save that follows, and for nothing after it
// (a cancelled file dialog or a failed write leaves the flag set otherwise).
class CPackedSave
{
public:
    CPackedSave() { CAppServices::m_bCompressBitmaps = 1; }
    ~CPackedSave() { CAppServices::m_bCompressBitmaps = 0; }
    CPackedSave(const CPackedSave&) = delete;
    CPackedSave& operator=(const CPackedSave&) = delete;
};
