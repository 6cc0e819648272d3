#pragma once
#include "document/CExportHost.h"

// The program's exports over a document: the animation, still-image and
// vector exports, each run over the main window.
class CProgramExports final : public CExportHost
{
public:
    void ExportAnimation(CZelkoraDoc& document) override;
    void ExportImage(CZelkoraDoc& document) override;
    void ExportVectors(CZelkoraDoc& document, UINT command) override;
};
