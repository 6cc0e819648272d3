#pragma once
#include <windows.h>

class CXTPImageManagerIcon;

// The image a GDI device draws: an image-manager icon, or nothing.
class CXTPMarkupGdiImage
{
public:
    CXTPMarkupGdiImage() = default;
    virtual ~CXTPMarkupGdiImage();

    CXTPMarkupGdiImage(const CXTPMarkupGdiImage&) = delete;
    CXTPMarkupGdiImage& operator=(const CXTPMarkupGdiImage&) = delete;

    CXTPImageManagerIcon* GetIcon() const { return m_pIcon; }
    // Holds a reference to the icon.
    void SetIcon(CXTPImageManagerIcon* pIcon);

private:
    CXTPImageManagerIcon* m_pIcon = nullptr;
};
