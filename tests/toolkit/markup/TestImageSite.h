#pragma once
#include "toolkit/markup/IXTPMarkupDeviceDependentImageSite.h"

// An image site that answers a context and counts the changes it is told of.
class TestImageSite : public IXTPMarkupDeviceDependentImageSite
{
public:
    explicit TestImageSite(CXTPMarkupContext* pContext = nullptr) : m_pContext(pContext) {}
    virtual ~TestImageSite() = default;

    CXTPMarkupContext* GetMarkupContext() const override { return m_pContext; }
    void OnImageChanged() override { ++m_nChanges; }

    CXTPMarkupContext* m_pContext;
    int m_nChanges = 0;
};
