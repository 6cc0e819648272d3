#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupDeviceDependentImage.h"

class CXTPImageManager;
class CXTPImageManagerIcon;

// The image a GDI device draws: an image-manager icon, or nothing. The
// source is "file://" and a path, "res://" and a resource name ("#" and
// digits for a number), or the number of an icon in the context's image
// manager.
class CXTPMarkupGdiImage : public CXTPMarkupDeviceDependentImage
{
public:
    explicit CXTPMarkupGdiImage(IXTPMarkupDeviceDependentImageSite* pSite);
    ~CXTPMarkupGdiImage() override;

    BOOL Load(LPCWSTR lpszSource, int nWidth) override;

    CXTPImageManagerIcon* GetIcon() const { return m_pIcon; }
    // Holds a reference to the icon and takes its size.
    void SetIcon(CXTPImageManagerIcon* pIcon);
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }

protected:
    // Drops the icon and the manager; the size becomes (0, 0).
    void ReleaseIcon();
    // Holds the manager and its icon of that id best fitting the width.
    BOOL TakeIcon(CXTPImageManager* pManager, UINT nCommand, int nWidth);
    // The icon of that id in the context's image manager.
    BOOL LoadManagerIcon(UINT nCommand, int nWidth);
    // A "PNG" or bitmap resource, else an icon resource, as icon 0 of a
    // private manager; the name may be an integer resource.
    BOOL LoadResourceIcon(LPCWSTR lpszResource, int nWidth);
    // An icon file (every image) or a picture file as icon 0 of a private manager.
    BOOL LoadFileIcon(LPCWSTR lpszPath, int nWidth);
    // A new manager whose mask colour is the context's transparent colour.
    CXTPImageManager* CreatePrivateManager() const;
    // "#201" as resource 201; other names as they stand; null for "#" and
    // no number of a resource.
    static LPCWSTR ResourceName(LPCWSTR lpszName);

private:
    CXTPImageManager* m_pImageManager = nullptr;
    CXTPImageManagerIcon* m_pIcon = nullptr;
};
