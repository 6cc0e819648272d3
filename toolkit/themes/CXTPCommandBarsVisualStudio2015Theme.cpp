#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"

#include "toolkit/commandbars/CXTPControlGalleryVisualStudio2015Theme.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsVisualStudio2015Theme, CXTPCommandBarsOffice2013Theme)

CXTPCommandBarsVisualStudio2015Theme::CXTPCommandBarsVisualStudio2015Theme()
{
    // Galleries follow the theme's own look.
    delete m_pGalleryPaintManager;
    m_pGalleryPaintManager = nullptr;
    m_pGalleryPaintManager = new CXTPControlGalleryVisualStudio2015Theme(this);
}
