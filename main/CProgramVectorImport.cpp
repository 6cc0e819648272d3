/*
 * Asks for the metafile import options and hands metafiles and SVG files to their readers. The
 * object readers and the SVG path reader collect what they make in the caller's list, while
 * OpenMetafile works on the document and reports a height.
 */
#include "main/CProgramVectorImport.h"

#include "document/CZelkoraDoc.h"
#include "fileio/CMetafileImportDlg.h"
#include "fileio/CSVGPathImporter.h"
#include "fileio/CVectorFileReader.h"

HostAnswer CProgramVectorImport::AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize)
{
    CMetafileImportDlg dialog(parent);
    // Only the mode starts from the caller's value; width and package size are pure results.
    dialog.Mode = mode;
    if (dialog.DoModal() != IDOK)
        return HostAnswer::Cancelled;
    mode = dialog.Mode;
    // The casts cut off the fraction: 99.9 becomes 99.
    width = static_cast<int>(dialog.Width);
    packageSize = static_cast<int>(dialog.PackageSize);
    return HostAnswer::Done;
}

int CProgramVectorImport::ReadMetafileObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width,
                                              int packageSize, bool packageAll, CObList& made)
{
    return CVectorFileReader::ImportMetafile(&document, parent, path, width, packageSize, packageAll, made);
}

int CProgramVectorImport::ReadSvgObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width,
                                         int packageSize, bool packageAll, CObList& made)
{
    return CVectorFileReader::ImportSvg(&document, parent, path, width, packageSize, packageAll, made);
}

void CProgramVectorImport::ReadSvgPaths(CZelkoraDoc& document, const CString& path, CObList& made)
{
    CSVGPathImporter importer;
    importer.m_document = &document;
    importer.Import(path);
    // Appends the pointers, not copies of the objects, behind what the list already holds; the
    // importer's own list ends with this call.
    made.AddTail(&importer.m_created);
}

bool CProgramVectorImport::OpenMetafile(CZelkoraDoc& document, const CString& path, int& height)
{
    return CVectorFileReader::OpenMetafile(&document, path, height);
}
