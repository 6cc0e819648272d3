#pragma once
#include "document/CEmbeddedProjectHost.h"

// The program's reader of a project inside a JPEG: the still-image export's.
class CProgramEmbeddedProject final : public CEmbeddedProjectHost
{
public:
    bool ReadEmbeddedProject(CZelkoraDoc& document, const CString& path) override;
};
