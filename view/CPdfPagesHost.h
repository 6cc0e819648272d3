#pragma once
#include "core/CHostInterface.h"

class CWnd;
class CZelkoraDoc;

// The PDF pages of file export that the canvas view's commands build: Add
// to PDF and Save PDF of a document, the PDF Pages dialog and Start New PDF
// over the application's page list. Nothing happens while none is installed.
class CPdfPagesHost : public CHostInterface<CPdfPagesHost>
{
public:
    virtual ~CPdfPagesHost() = default;

    virtual void AddViewAsPdfPage(CZelkoraDoc& document) = 0;
    virtual void SavePdf(CZelkoraDoc& document) = 0;
    virtual void ManagePdfPages(CWnd* parent) = 0;
    virtual void StartNewPdf() = 0;
};

template <>
CHostSlot<CPdfPagesHost>& CHostInterface<CPdfPagesHost>::Slot();
