#pragma once
#include "view/CPdfPagesHost.h"

// The program's PDF pages: file export's over the application's page list.
class CProgramPdfPages final : public CPdfPagesHost
{
public:
    void AddViewAsPdfPage(CZelkoraDoc& document) override;
    void SavePdf(CZelkoraDoc& document) override;
    void ManagePdfPages(CWnd* parent) override;
    void StartNewPdf() override;
};
