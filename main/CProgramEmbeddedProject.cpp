/*
 * Reads a project out of a JPEG with an export dialog object that is given the document first.
 */
#include "main/CProgramEmbeddedProject.h"

#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"

bool CProgramEmbeddedProject::ReadEmbeddedProject(CZelkoraDoc& document, const CString& path)
{
    CExportDlg reader;
    reader.m_pDoc = &document;
    // Only a result of exactly 1 counts as success.
    return reader.OpenEditableJpeg(path) == 1;
}
