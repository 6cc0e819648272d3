#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"

class CXTPResourceImages;

// Galleries of the resource command-bar theme: backgrounds and label bands
// in the style's "Toolbar" colours and scroll buttons drawn from the style
// images "CONTROLGALLERYUP", "CONTROLGALLERYDOWN" and "CONTROLGALLERYPOPUP"
// (five states stacked vertically each). Without loaded style images the
// metrics stay the base's and the scroll column is not drawn.
class CXTPControlGalleryResourceTheme : public CXTPControlGalleryPaintManager
{
public:
    explicit CXTPControlGalleryResourceTheme(CXTPPaintManager* pPaintManager);

    void DrawGalleryLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc) override;
    void FillGallery(CDC* pDC, CXTPControlGallery* pGallery, CRect rc) override;
    void DrawScrollButtons(CDC* pDC, CXTPControlGallery* pGallery) override;
    void RefreshMetrics() override;

    // The style images drawn from (the process's by default).
    CXTPResourceImages* GetResourceImages() const { return m_pResourceImages; }
    void SetResourceImages(CXTPResourceImages* pImages) { m_pResourceImages = pImages; }

    COLORREF m_clrControlGallerySelected = static_cast<COLORREF>(-1);
    COLORREF m_clrControlGalleryNormal = static_cast<COLORREF>(-1);
    COLORREF m_clrControlGalleryBorder = static_cast<COLORREF>(-1);

private:
    BOOL IsLoaded() const;

    CXTPResourceImages* m_pResourceImages;
};
