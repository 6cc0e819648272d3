#include "toolkit/markup/CXTPMarkupGdiPlusImage.h"

CXTPMarkupGdiPlusImage::CXTPMarkupGdiPlusImage(CXTPMarkupGdiPlus* pBinding, CXTPMarkupContext* pContext)
    : m_pBinding(pBinding), m_pContext(pContext)
{}

CXTPMarkupGdiPlusImage::~CXTPMarkupGdiPlusImage()
{
    SetImage(nullptr);
}

void CXTPMarkupGdiPlusImage::SetImage(GpImage* pImage)
{
    if (m_pImage != nullptr && m_pImage != pImage)
        m_pBinding->GdipDisposeImage(m_pImage);
    m_pImage = pImage;
    m_nWidth = 0;
    m_nHeight = 0;
    if (m_pImage != nullptr) {
        m_pBinding->GdipGetImageWidth(m_pImage, &m_nWidth);
        m_pBinding->GdipGetImageHeight(m_pImage, &m_nHeight);
    }
}
