#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlGalleryOffice2013Theme.h"

// Galleries of the Visual Studio 2015 command-bar theme: drawn as Office 2013.
class CXTPControlGalleryVisualStudio2015Theme : public CXTPControlGalleryOffice2013Theme
{
public:
    explicit CXTPControlGalleryVisualStudio2015Theme(CXTPPaintManager* pPaintManager)
        : CXTPControlGalleryOffice2013Theme(pPaintManager)
    {}
};
