#include "document/CZelkoraDoc.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

void CZelkoraView::OnAddToPdf()
{
    if (CZelkoraDoc* document = GetDocument())
        CViewHost::Current().AddViewAsPdfPage(document);
}

void CZelkoraView::OnStartNewPdf()
{
    if (GetDocument() != nullptr)
        CViewHost::Current().StartNewPdf();
}

void CZelkoraView::OnSavePdf()
{
    if (CZelkoraDoc* document = GetDocument())
        CViewHost::Current().SavePdf(document);
}

void CZelkoraView::OnManagePdfPages()
{
    CViewHost::Current().ManagePdfPages(this);
}
