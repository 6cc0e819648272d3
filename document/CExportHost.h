#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// The export dialogs and commands above the document, which its File menu
// commands run over it.
class CExportHost : public CHostInterface<CExportHost>
{
public:
    virtual ~CExportHost() = default;

    // The Export Animation dialog over the document, run modally.
    virtual void ExportAnimation(CZelkoraDoc& document) = 0;
    // The Export dialog over the document, run modally.
    virtual void ExportImage(CZelkoraDoc& document) = 0;
    // Export to Illustrator, Export Paths to SVG or Pure Vector Export (the
    // command's id) over the document; also Export Layered PSD and Mega
    // Render, which need no Export dialog either.
    virtual void ExportVectors(CZelkoraDoc& document, UINT command) = 0;
};

template <>
CHostSlot<CExportHost>& CHostInterface<CExportHost>::Slot();
