/*
 * Forwards each PDF command to the file export code, working on the page list held by the
 * application object, so pages added by one command are there for the next. Without an application
 * object each command does nothing.
 */
#include "main/CProgramPdfPages.h"

#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CPDFeditDlg.h"
#include "fileio/CPdfPages.h"
#include "fileio/StartNewPdf.h"

void CProgramPdfPages::AddViewAsPdfPage(CZelkoraDoc& document)
{
    if (CZelkoraApp* app = GetZelkoraApp())
        CPdfPages(app->m_pdfPages, app->m_nPdfPage).AddViewAsPdfPage(document);
}

// Saving needs only the pages, not the document it is asked from.
void CProgramPdfPages::SavePdf(CZelkoraDoc&)
{
    if (CZelkoraApp* app = GetZelkoraApp())
        CPdfPages(app->m_pdfPages, app->m_nPdfPage).SavePdf();
}

void CProgramPdfPages::ManagePdfPages(CWnd* parent)
{
    if (CZelkoraApp* app = GetZelkoraApp()) {
        CPDFeditDlg dialog(app->m_pdfPages, parent);
        dialog.DoModal();
    }
}

void CProgramPdfPages::StartNewPdf()
{
    // The leading :: picks the free function; the bare name would find this member.
    if (CZelkoraApp* app = GetZelkoraApp())
        ::StartNewPdf(app->m_pdfPages, app->m_nPdfPage);
}
