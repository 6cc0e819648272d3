#include "toolkit/themes/CXTPResourceTheme.h"

#include "toolkit/commandbars/CXTPControlGalleryResourceTheme.h"

IMPLEMENT_DYNAMIC(CXTPResourceTheme, CXTPCommandBarsOffice2003Theme)

CXTPResourceTheme::CXTPResourceTheme()
{
    // Galleries follow the theme's own look.
    delete m_pGalleryPaintManager;
    m_pGalleryPaintManager = nullptr;
    m_pGalleryPaintManager = new CXTPControlGalleryResourceTheme(this);
}
