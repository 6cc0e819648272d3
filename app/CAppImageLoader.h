#pragma once
#include "document/CImageLoaderHost.h"

// The application's picture loader: its file dialog, scaling and cropping,
// and the name of the picture it took last. Without a running application
// it answers as the document's own reader does.
class CAppImageLoader final : public CImageLoaderHost
{
public:
    bool CanLoadImages() override;
    int LoadImageIntoBitmap(CDIBSection* picture, const CString& path, CString& lastPath) override;
    bool LoadImageFile(const CString& path, CDIBSection& picture, CString& lastLoaded) override;
    bool LoadImageWithDialog(CDIBSection& picture) override;
};
