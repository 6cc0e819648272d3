#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CDC;
class CFont;
class CXTPControlGallery;
class CXTPControlGalleryItem;
class CXTPPaintManager;

// Draws galleries for the command-bar paint manager that owns it: the
// background, group labels, items (image, image with caption below or
// beside, caption only, or markup) and the column of scroll buttons, with
// the owner's colour table, bar fonts and rectangles, so that galleries
// follow the command-bar theme.
class CXTPControlGalleryPaintManager
{
public:
    explicit CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager);
    virtual ~CXTPControlGalleryPaintManager() = default;

    CXTPControlGalleryPaintManager(const CXTPControlGalleryPaintManager&) = delete;
    CXTPControlGalleryPaintManager& operator=(const CXTPControlGalleryPaintManager&) = delete;

    virtual void DrawGalleryLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc);
    virtual void FillGallery(CDC* pDC, CXTPControlGallery* pGallery, CRect rc);
    virtual void DrawGalleryItem(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                                 CXTPControlGalleryItem* pItem, CXTPControlGallery* pGallery);
    virtual void DrawItemBackground(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                                    int nBarType);
    virtual COLORREF GetItemTextColor(BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked, int nBarType);
    // The up, down and popup buttons in the gallery's scroll column.
    virtual void DrawScrollButtons(CDC* pDC, CXTPControlGallery* pGallery);
    // The three sizes again and the border colour (the owner's table entry 52).
    virtual void RefreshMetrics();

    int m_cyPopupUp;
    int m_cyPopupDown;
    int m_cxPopup;
    COLORREF m_clrBorder = 0;
    CXTPPaintManager* m_pPaintManager;

protected:
    // The owner's bar fonts; the stock GUI font without an owner.
    CFont* GetRegularFont() const;
    CFont* GetBoldFont() const;
    // The owner's table colour; the colour manager's without an owner.
    COLORREF GetTableColor(int nIndex) const;

private:
    void DrawItemImage(CDC* pDC, CXTPControlGalleryItem* pItem, CPoint pt, BOOL bEnabled);
};
