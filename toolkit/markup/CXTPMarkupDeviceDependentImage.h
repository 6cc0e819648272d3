#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"

class IXTPMarkupDeviceDependentImageSite;

// A picture loaded in the form one drawing device draws; the device that
// renders the tree creates it for an element (the site).
class CXTPMarkupDeviceDependentImage : public CObject
{
public:
    explicit CXTPMarkupDeviceDependentImage(IXTPMarkupDeviceDependentImageSite* pSite) : m_pSite(pSite) {}
    ~CXTPMarkupDeviceDependentImage() override = default;

    CXTPMarkupDeviceDependentImage(const CXTPMarkupDeviceDependentImage&) = delete;
    CXTPMarkupDeviceDependentImage& operator=(const CXTPMarkupDeviceDependentImage&) = delete;

    // Loads the source for the requested width; TRUE when a picture is there.
    virtual BOOL Load(LPCWSTR lpszSource, int nWidth) = 0;

    IXTPMarkupDeviceDependentImageSite* GetSite() const { return m_pSite; }
    // (0, 0) while nothing is loaded.
    SIZE GetSize() const { return m_szImage; }

protected:
    IXTPMarkupDeviceDependentImageSite* m_pSite;
    SIZE m_szImage = {0, 0};
};
