#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupGdiImage.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"

class CXTPMarkupContext;

// The image a GDI+ device draws: a GDI+ image with its pixel size, or the
// image-manager icon when there is none. The owner's context supplies the
// colour that is transparent in images without alpha.
class CXTPMarkupGdiPlusImage : public CXTPMarkupGdiImage
{
public:
    using GpImage = CXTPMarkupGdiPlus::GpImage;

    CXTPMarkupGdiPlusImage(CXTPMarkupGdiPlus* pBinding, CXTPMarkupContext* pContext);
    ~CXTPMarkupGdiPlusImage() override;

    CXTPMarkupContext* GetMarkupContext() const { return m_pContext; }
    GpImage* GetImage() const { return m_pImage; }
    UINT GetWidth() const { return m_nWidth; }
    UINT GetHeight() const { return m_nHeight; }
    // Takes over pImage (null drops the current one) and reads its size.
    void SetImage(GpImage* pImage);

private:
    CXTPMarkupGdiPlus* m_pBinding;
    CXTPMarkupContext* m_pContext;
    GpImage* m_pImage = nullptr;
    UINT m_nWidth = 0;
    UINT m_nHeight = 0;
};
