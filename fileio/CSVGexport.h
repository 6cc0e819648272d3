#pragma once
#include <cstdio>

#include "platform/classlib/classlib.h"

// Writes export paths (CPolynome copies with colour and placement rectangle
// set; not owned) as a simple SVG file of the drawing's page size: one path
// element per run of consecutive paths of equal colour. Numbers are
// written in the "C" numeric locale; the user's default ("") comes back
// afterwards. A file that cannot be created is left alone without a word.
class CSVGexport
{
public:
    CSVGexport() = default;
    virtual ~CSVGexport() = default;
    CSVGexport(const CSVGexport&) = delete;
    CSVGexport& operator=(const CSVGexport&) = delete;

    // Always 0.
    int Export(LPCTSTR fileName, const CPtrArray* paths, int width, int height);
    void WritePaths(FILE* file, int offsetX, int offsetY);

private:
    const CPtrArray* m_paths = nullptr;
};
