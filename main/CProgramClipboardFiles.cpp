/*
 * Passes the writing of clipboard and drag-out files to the file export's writers, handing back
 * the vector writers' strings unchanged.
 */
#include "main/CProgramClipboardFiles.h"

#include "fileio/CExportDlg.h"
#include "fileio/CVectorDataFiles.h"

CString CProgramClipboardFiles::SaveSelectionAsAI(CZelkoraDoc& document, const CDrawObjectList& objects)
{
    return CVectorDataFiles::SaveSelectionAsAI(document, objects);
}

CString CProgramClipboardFiles::SaveSelectionAsSVG(CZelkoraDoc& document, const CDrawObjectList& objects)
{
    return CVectorDataFiles::SaveSelectionAsSVG(document, objects);
}

bool CProgramClipboardFiles::WritePng24(const CString& path, const BYTE* rgb, int width, int height)
{
    // The export dialog object serves here only as a writer; DoModal is not called on it.
    CExportDlg writer;
    return writer.WritePNG24(path, rgb, width, height) != 0;
}
