#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"

#include "toolkit/commandbars/CXTPControlGalleryOffice2013Theme.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2013Theme, CXTPCommandBarsModernUITheme)

CXTPCommandBarsOffice2013Theme::CXTPCommandBarsOffice2013Theme()
{
    // Galleries follow the theme's own look.
    delete m_pGalleryPaintManager;
    m_pGalleryPaintManager = nullptr;
    m_pGalleryPaintManager = new CXTPControlGalleryOffice2013Theme(this);
}
