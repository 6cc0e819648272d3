#pragma once
#include "core/CHostInterface.h"
#include "objects/CGroup.h"
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// The file writers above the commands that the clipboard and drag-out
// commands hand other programs their data with: the selection as Illustrator
// or SVG data, the captured image as PNG.
class CClipboardFilesHost : public CHostInterface<CClipboardFilesHost>
{
public:
    virtual ~CClipboardFilesHost() = default;

    // The objects as "clipboard.ai" / "clipboard.svg" in the per-user
    // Clipboard folder, the canvas as page: the file's path, empty when
    // nothing was written. A damaged package stream throws the archive error.
    virtual CString SaveSelectionAsAI(CZelkoraDoc& document, const CDrawObjectList& objects) = 0;
    virtual CString SaveSelectionAsSVG(CZelkoraDoc& document, const CDrawObjectList& objects) = 0;
    // Top-down R, G, B pixels written as a 24-bit PNG file; false when the
    // file could not be written or the writers are missing.
    virtual bool WritePng24(const CString& path, const BYTE* rgb, int width, int height) = 0;
};

template <>
CHostSlot<CClipboardFilesHost>& CHostInterface<CClipboardFilesHost>::Slot();
