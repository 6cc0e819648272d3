#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// File > Export to Illustrator, Export Paths to SVG and Pure Vector Export:
// every visible object and package member as a path into the file the user
// names. They convert copies of the objects and of the members read from
// each package, so the document never changes and takes no undo snapshot.
class CVectorExportCommand
{
public:
    // The command's id chooses the export; other ids do nothing.
    static void Run(CZelkoraDoc& document, UINT command);
    // Pure Vector Export without its dialog: the path's extension chooses
    // EPS, SVG, DXF, PDF or EMF; 1 when written, 0 when the file cannot be.
    // A damaged package stream throws the archive error and writes nothing.
    static int ExportPureVectors(CZelkoraDoc& document, const CString& path);
};
