#pragma once
#include <functional>

#include "view/CPdfPagesHost.h"
#include "tests/support/FakeHost.h"

// PDF pages for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakePdfPagesHost : public FakeHost<CPdfPagesHost>
{
public:
    std::function<void(CZelkoraDoc& document)> OnAddViewAsPdfPage;
    std::function<void(CZelkoraDoc& document)> OnSavePdf;
    std::function<void(CWnd* parent)> OnManagePdfPages;
    std::function<void()> OnStartNewPdf;

    void AddViewAsPdfPage(CZelkoraDoc& document) override
    {
        OnAddViewAsPdfPage ? OnAddViewAsPdfPage(document) : m_replaced.AddViewAsPdfPage(document);
    }
    void SavePdf(CZelkoraDoc& document) override { OnSavePdf ? OnSavePdf(document) : m_replaced.SavePdf(document); }
    void ManagePdfPages(CWnd* parent) override
    {
        OnManagePdfPages ? OnManagePdfPages(parent) : m_replaced.ManagePdfPages(parent);
    }
    void StartNewPdf() override { OnStartNewPdf ? OnStartNewPdf() : m_replaced.StartNewPdf(); }
};
