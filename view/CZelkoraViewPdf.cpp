/*
 * Forwards the view's PDF commands to the shared CPdfPagesHost. Adding, starting and saving do
 * nothing without a document; managing the pages needs none and passes the view instead.
 */
#include "document/CZelkoraDoc.h"
#include "view/CPdfPagesHost.h"
#include "view/CZelkoraView.h"

void CZelkoraView::OnAddToPdf()
{
    if (CZelkoraDoc* document = GetDocument())
        CPdfPagesHost::Current().AddViewAsPdfPage(*document);
}

void CZelkoraView::OnStartNewPdf()
{
    if (GetDocument() != nullptr)
        CPdfPagesHost::Current().StartNewPdf();
}

void CZelkoraView::OnSavePdf()
{
    if (CZelkoraDoc* document = GetDocument())
        CPdfPagesHost::Current().SavePdf(*document);
}

void CZelkoraView::OnManagePdfPages()
{
    CPdfPagesHost::Current().ManagePdfPages(this);
}
