/*
 * Connects the document's vector import to the readers: the options are asked for first, and the
 * width and package size chosen there have the same names and types as the arguments the object
 * readers take.
 */
#pragma once
#include "document/CVectorImportHost.h"

// The program's vector file readers: file import's metafile and SVG readers.
class CProgramVectorImport final : public CVectorImportHost
{
public:
    // After Cancelled the three values are unchanged.
    HostAnswer AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize) override;
    int ReadMetafileObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                            bool packageAll, CObList& made) override;
    int ReadSvgObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                       bool packageAll, CObList& made) override;
    void ReadSvgPaths(CZelkoraDoc& document, const CString& path, CObList& made) override;
    bool OpenMetafile(CZelkoraDoc& document, const CString& path, int& height) override;
};
