/*
 * Forwards PDF page requests to the document, or runs them on the application's m_pdfPages.
 */
#include "app/main/CProgramPdfPages.h"

#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CPDFeditDlg.h"
#include "fileio/StartNewPdf.h"

void CProgramPdfPages::AddViewAsPdfPage(CZelkoraDoc& document)
{
    document.AddViewAsPdfPage();
}

void CProgramPdfPages::SavePdf(CZelkoraDoc& document)
{
    document.SavePdf();
}

void CProgramPdfPages::ManagePdfPages(CWnd* parent)
{
    // With no application object the request does nothing.
    if (CZelkoraApp* app = GetZelkoraApp()) {
        CPDFeditDlg dialog(app->m_pdfPages, parent);
        dialog.DoModal();
    }
}

void CProgramPdfPages::StartNewPdf()
{
    // The leading :: picks the free function; without it the name would find this method.
    if (CZelkoraApp* app = GetZelkoraApp())
        ::StartNewPdf(app->m_pdfPages, app->m_nPdfPage);
}
