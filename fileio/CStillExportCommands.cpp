/*
 * Runs two export commands that first ask for options in a dialog and then hand over to one shared
 * save. Both commands do nothing outside editing mode and stop when their dialog is not confirmed.
 * SaveWithCode fills an export dialog object from the document and drives it directly, without
 * calling DoModal on it.
 */
#include "fileio/CStillExportCommands.h"

#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"
#include "fileio/CLayeredPsdDlg.h"
#include "fileio/CMegaRenderFiles.h"
#include "fileio/CMegaresizeDlg.h"

CString CStillExportCommands::JoinNames(const CStringArray& names)
{
    CString text;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        // The break goes between names, so an empty list gives an empty text and the last name has
        // no trailing break.
        if (i > 0)
            text += L"\r\n";
        text += names[i];
    }
    return text;
}

void CStillExportCommands::SaveWithCode(CZelkoraDoc& document, CWnd* parent, int code, int psdFormat, int mergeShadows)
{
    CExportDlg exporter(parent);
    exporter.m_pDoc = &document;
    exporter.m_clrBackground = document.BackgroundColor;
    exporter.m_strLastExportPath = document.ExportFileName;
    exporter.m_nFormat = code;
    exporter.m_nPsdFormat = psdFormat;
    exporter.m_bMergeShadows = mergeShadows;
    // The fields above are set before the source is prepared and the export started.
    exporter.PrepareSource();
    exporter.ExportOrPreview(TRUE);
    // Only a changed path is written back to the document and remembered; an unchanged one leaves
    // both as they were.
    if (exporter.m_strLastExportPath != document.ExportFileName) {
        document.ExportFileName = exporter.m_strLastExportPath;
        CDocumentHost::Current().RememberSavedFile(exporter.m_strLastExportPath);
    }
}

void CStillExportCommands::ExportLayeredPsd(CZelkoraDoc& document, CWnd* parent)
{
    if (!document.EditingMode)
        return;
    CLayeredPsdDlg options(parent);
    if (options.DoModal() != IDOK)
        return;
    SaveWithCode(document, parent, CExportDlg::kDocumentPsd, options.m_nPsdFormat, options.m_bMergeShadows);
}

void CStillExportCommands::MegaRender(CZelkoraDoc& document, CWnd* parent)
{
    if (!document.EditingMode)
        return;
    CMegaresizeDlg page(parent);
    page.m_nMagnification = document.MegaRenderLevel;
    page.m_nTextureMode = document.MegaRenderTextureMode;
    page.m_nTranspMode = document.MegaRenderTranspMode;
    page.m_strTextureNames = JoinNames(document.MegaRenderTextureList);
    page.m_strTranspNames = JoinNames(document.MegaRenderTranspList);
    page.m_nCanvasWidth = document.CanvasWidth;
    page.m_nCanvasHeight = document.CanvasHeight;
    if (page.DoModal() != IDOK)
        return;
    // The choices go into the document before the save begins, since SaveWithCode receives only
    // the document and a format code, with zeros for the PSD options.
    CMegaRenderFiles::StoreSettings(document, page.m_nMagnification, page.m_nTextureMode, page.m_nTranspMode,
                                    page.m_strTextureNames, page.m_strTranspNames);
    SaveWithCode(document, parent, CExportDlg::kMegaRenderJpeg, 0, 0);
}
