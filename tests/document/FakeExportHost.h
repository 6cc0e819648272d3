#pragma once
#include <functional>

#include "document/CExportHost.h"
#include "tests/support/FakeHost.h"

// The exports for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeExportHost : public FakeHost<CExportHost>
{
public:
    std::function<void(CZelkoraDoc& document)> OnExportAnimation;
    std::function<void(CZelkoraDoc& document)> OnExportImage;
    std::function<void(CZelkoraDoc& document, UINT command)> OnExportVectors;

    void ExportAnimation(CZelkoraDoc& document) override
    {
        OnExportAnimation ? OnExportAnimation(document) : m_replaced.ExportAnimation(document);
    }
    void ExportImage(CZelkoraDoc& document) override
    {
        OnExportImage ? OnExportImage(document) : m_replaced.ExportImage(document);
    }
    void ExportVectors(CZelkoraDoc& document, UINT command) override
    {
        OnExportVectors ? OnExportVectors(document, command) : m_replaced.ExportVectors(document, command);
    }
};
