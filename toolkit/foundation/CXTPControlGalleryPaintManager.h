#pragma once
#include <windows.h>

class CXTPPaintManager;

// The gallery painter of a command-bar paint manager, which owns it. So far
// its metrics and their refresh; the drawing comes with the gallery issue.
class CXTPControlGalleryPaintManager
{
public:
    explicit CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager);
    virtual ~CXTPControlGalleryPaintManager() = default;

    CXTPControlGalleryPaintManager(const CXTPControlGalleryPaintManager&) = delete;
    CXTPControlGalleryPaintManager& operator=(const CXTPControlGalleryPaintManager&) = delete;

    // The three sizes again and the border colour (the owner's table entry 52).
    virtual void RefreshMetrics();

    int m_cyPopupUp;
    int m_cyPopupDown;
    int m_cxPopup;
    COLORREF m_clrBorder = 0;
    CXTPPaintManager* m_pPaintManager;
};
