#include "toolkit/markup/CXTPMarkupGdiImage.h"

#include "toolkit/foundation/CXTPImageManagerIcon.h"

CXTPMarkupGdiImage::~CXTPMarkupGdiImage()
{
    SetIcon(nullptr);
}

void CXTPMarkupGdiImage::SetIcon(CXTPImageManagerIcon* pIcon)
{
    if (pIcon != nullptr)
        pIcon->InternalAddRef();
    if (m_pIcon != nullptr)
        m_pIcon->InternalRelease();
    m_pIcon = pIcon;
}
