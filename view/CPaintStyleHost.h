#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CNPRPreset;

// The effects' paint-style reader, which the style library asks for a preset.
class CPaintStyleHost : public CHostInterface<CPaintStyleHost>
{
public:
    virtual ~CPaintStyleHost() = default;

    // Reads a ".prs" preset into `preset`; false when it was not read
    // (nothing changes then).
    virtual bool LoadPaintStylePreset(const CString& path, CNPRPreset& preset) = 0;
};

template <>
CHostSlot<CPaintStyleHost>& CHostInterface<CPaintStyleHost>::Slot();
