#pragma once
#include "objects/CGroup.h"
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// A document's objects as vector files: Illustrator and SVG data of a list of
// objects for the clipboard and drag-out, and the whole document as SVG.
class CVectorDataFiles
{
public:
    // The objects as "clipboard.ai" / "clipboard.svg" in the per-user
    // Clipboard folder, the canvas as page; answer the file's path. A damaged
    // package stream throws the archive error and writes nothing.
    static CString SaveSelectionAsAI(CZelkoraDoc& document, const CDrawObjectList& objects);
    static CString SaveSelectionAsSVG(CZelkoraDoc& document, const CDrawObjectList& objects);
    // Every object of the document as SVG elements; 1 when written, 0 when
    // the file cannot be created or a package stream is damaged (no file is left).
    static int SaveDocumentSVG(CZelkoraDoc& document, const CString& path);
};
