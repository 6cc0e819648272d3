#pragma once
#include "commands/CClipboardFilesHost.h"

// The program's clipboard and drag-out files: the file export's vector and
// PNG writers.
class CProgramClipboardFiles final : public CClipboardFilesHost
{
public:
    CString SaveSelectionAsAI(CZelkoraDoc& document, const CDrawObjectList& objects) override;
    CString SaveSelectionAsSVG(CZelkoraDoc& document, const CDrawObjectList& objects) override;
    bool WritePng24(const CString& path, const BYTE* rgb, int width, int height) override;
};
